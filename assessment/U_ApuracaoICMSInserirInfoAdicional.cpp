/*
 * Edits the row that the entry dialog's DS_Adicional stands on: every bound control writes to that
 * source, so the entry dialog must be open before this one is built. Saving runs in a fixed order:
 * the two checks here, then the entry itself through GravaEntrada, then the inherited save. A
 * failed check throws ui::Abort, so neither the entry nor this row is stored.
 */
#include "assessment/U_ApuracaoICMSInserirInfoAdicional.h"

#include "assessment/U_ApuracaoICMSInserirCadHistorico.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>

ui::ScreenRef<TF_ApuracaoICMSInserirInfoAdicional> F_ApuracaoICMSInserirInfoAdicional;

TF_ApuracaoICMSInserirInfoAdicional::TF_ApuracaoICMSInserirInfoAdicional(QWidget* AOwner)
    : TF_DetailGrid5(AOwner) {
    setObjectName(QStringLiteral("F_ApuracaoICMSInserirInfoAdicional"));
    F_ApuracaoICMSInserirInfoAdicional.set(this);
    setWindowTitle(tr("Detalhes Informações Adicionais"));
    ui::DataSource* ds = F_ApuracaoICMSInserirCadHistorico->DS_Adicional;

    // The origins live in a small dataset filled here, so the combo needs no table. The texts are
    // translated as the rows are added and keep that language while the dialog lives.
    origens_ = std::make_unique<db::Dataset>();
    origens_->addField(QStringLiteral("CODIGO"), db::FieldCategory::Integer);
    origens_->addField(QStringLiteral("DESCRICAO"), db::FieldCategory::String, 30);
    origens_->open();
    const std::pair<int, const char*> origens[] = {{0, QT_TR_NOOP("0 - Sefaz")},
                                                   {1, QT_TR_NOOP("1 - Justiça Federal")},
                                                   {2, QT_TR_NOOP("2 - Justiça Estadual")},
                                                   {9, QT_TR_NOOP("9 - Outros")}};
    for (const auto& [codigo, texto] : origens) {
        origens_->append();
        origens_->fieldByName(QStringLiteral("CODIGO")).setAsInteger(codigo);
        origens_->fieldByName(QStringLiteral("DESCRICAO")).setAsString(tr(texto));
        origens_->post();
    }
    dsOrigens_ = new ui::DataSource(this, origens_.get());

    // Names a control and binds it to one field of the shared source; it returns the control's own
    // type, so the result can go straight into the member.
    auto ligado = [this, ds](auto* w, const char* nome, const char* campo) {
        w->setObjectName(QLatin1String(nome));
        w->setDataSource(ds);
        w->setDataField(QLatin1String(campo));
        return w;
    };
    DBEDocArrecadacao = ligado(new ui::DBEdit(clientArea()), "DBEDocArrecadacao", "DOCUMENTO_ARRECADACAO");
    DBENumeroProcesso = ligado(new ui::DBEdit(clientArea()), "DBENumeroProcesso", "NUMERO_PROCESSO");
    RxDBCOrigem = ligado(new ui::LookupCombo(clientArea()), "RxDBCOrigem", "ORIGEM_PROCESSO");
    // The list shows DESCRICAO but the row stores CODIGO: picking "9 - Outros" puts 9 into
    // ORIGEM_PROCESSO.
    RxDBCOrigem->setListSource(dsOrigens_);
    RxDBCOrigem->setKeyField(QStringLiteral("CODIGO"));
    RxDBCOrigem->setListField(QStringLiteral("DESCRICAO"));
    DBMDesc = ligado(new ui::DBMemo(clientArea()), "DBMDesc", "DESCRICAO");
    DBMDesc->setToolTip(tr("Descrição resumida do processo que embasou o lançamento"));
    DBMComplementar = ligado(new ui::DBMemo(clientArea()), "DBMComplementar", "DESCRICAO_COMPLEMENTAR");
    auto* campos = new QFormLayout(clientArea());
    campos->addRow(tr("Documento Arrecadação"), DBEDocArrecadacao);
    campos->addRow(tr("Número Processo"), DBENumeroProcesso);
    campos->addRow(tr("Origem Processo"), RxDBCOrigem);
    campos->addRow(tr("Descrição"), DBMDesc);
    campos->addRow(tr("Descrição Complementar"), DBMComplementar);
    resize(560, 420);

    // Drops every existing receiver of the click, because B_GravaClick calls the inherited save
    // itself; otherwise that save could run without the checks.
    disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, &TF_ApuracaoICMSInserirInfoAdicional::B_GravaClick);
}

TF_ApuracaoICMSInserirInfoAdicional::~TF_ApuracaoICMSInserirInfoAdicional() {
    // A newer dialog may have taken the reference, which then stays as it is.
    if (F_ApuracaoICMSInserirInfoAdicional.get() == this)
        F_ApuracaoICMSInserirInfoAdicional.clear();
}

void TF_ApuracaoICMSInserirInfoAdicional::B_GravaClick() {
    ExecutaOnExit();
    // One of the two is enough, and blanks alone count as empty.
    if (DBEDocArrecadacao->text().trimmed().isEmpty() && DBENumeroProcesso->text().trimmed().isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning,
                       QStringLiteral("É obrigatório preencher o Documento Arrecadação ou o Número do Processo. "
                                      "Por Favor, Verifique!"));
        throw ui::Abort();
    }
    // The description is required only with a process number; a collection document alone passes
    // without it.
    if (!DBENumeroProcesso->text().trimmed().isEmpty() && DBMDesc->toPlainText().trimmed().isEmpty()) {
        ui::messageBox(ui::MessageKind::Warning, QStringLiteral("É obrigatório informar uma descrição!"));
        if (DBMDesc->isVisible())
            DBMDesc->setFocus(Qt::OtherFocusReason);
        throw ui::Abort();
    }
    // The entry is stored before its information.
    F_ApuracaoICMSInserirCadHistorico->GravaEntrada();
    TF_DetailGrid5::B_GravaClick();
}
