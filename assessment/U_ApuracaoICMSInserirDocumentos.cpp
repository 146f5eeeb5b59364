/*
 * Lets the user edit one adjustment document and the items it is split into. The header inputs are
 * bound to the entry dialog's current Q_Documentos row, so both dialogs share that record, while
 * the items live in Q_Itens, keyed by the document's ID_HISTORICO_ICMS_DOC. The entry dialog must
 * therefore exist before this one is built and for as long as it is used. Item changes go to the
 * database as they are made, after the entry and the document they depend on. Item values may not
 * add up to more than the entry's value, and both save and exit are refused while an item has no
 * value.
 */
#include "assessment/U_ApuracaoICMSInserirDocumentos.h"

#include "assessment/U_ApuracaoICMSInserirCadHistorico.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/CriaControles.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/MessageBox.h"
#include "routines/Rotinas.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it leads to the latest instance while
// that one lives.
ui::ScreenRef<TF_ApuracaoICMSInserirDocumentos> F_ApuracaoICMSInserirDocumentos;

namespace {

// The LEFT JOIN keeps an item in the list, with an empty name, even when its material has no row
// in MATERIAL.
constexpr auto Q_Itens_SQL =
    R"SQL(SELECT I.ID_DOC_ITEM, I.ID_HISTORICO_ICMS_DOC, I.CODIGO_MATERIAL, I.VALOR_AJUSTE,
       M.NOME AS NOME_MATERIAL
  FROM KORVA_FIS.HISTORICO_ICMS_DOC_ITENS I
  LEFT JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
 WHERE I.ID_HISTORICO_ICMS_DOC = :ID_HISTORICO_ICMS_DOC
 ORDER BY I.ID_DOC_ITEM)SQL";
// VALOR_AJUSTE is left out: an item is stored without a value as soon as its material is picked,
// and the value arrives later through the UPDATE below.
constexpr auto UPD_Itens_Insert = R"SQL(INSERT INTO KORVA_FIS.HISTORICO_ICMS_DOC_ITENS
  (ID_DOC_ITEM, ID_HISTORICO_ICMS_DOC, CODIGO_MATERIAL)
VALUES
  (:ID_DOC_ITEM, :ID_HISTORICO_ICMS_DOC, :CODIGO_MATERIAL))SQL";
// The row is found by the key it had when it was read. The document key is not in the SET list, so
// an item can't move to another document.
constexpr auto UPD_Itens_Modify = R"SQL(UPDATE KORVA_FIS.HISTORICO_ICMS_DOC_ITENS
   SET CODIGO_MATERIAL = :CODIGO_MATERIAL,
       VALOR_AJUSTE = :VALOR_AJUSTE
 WHERE ID_DOC_ITEM = :OLD_ID_DOC_ITEM)SQL";
constexpr auto UPD_Itens_Delete =
    R"SQL(DELETE FROM KORVA_FIS.HISTORICO_ICMS_DOC_ITENS WHERE ID_DOC_ITEM = :OLD_ID_DOC_ITEM)SQL";

// Materials that are not blocked and not yet an item of the document.
constexpr auto Q_MateriaisLivres = R"SQL(SELECT M.CODIGO_MATERIAL, M.NOME
  FROM KORVA_MAT.MATERIAL M
 WHERE M.SITUACAO <> 'B'
   AND NOT EXISTS (SELECT 1
                     FROM KORVA_FIS.HISTORICO_ICMS_DOC_ITENS I
                    WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                      AND I.ID_HISTORICO_ICMS_DOC = :ID_HISTORICO_ICMS_DOC))SQL";
// The test of Q_MateriaisLivres for one typed code. An empty result means the code is unknown,
// blocked or already in the document, and the caller can't tell which. In SQL a NULL SITUACAO
// fails the <> test too, so such a material isn't offered or accepted.
constexpr auto Q_MaterialLivre = R"SQL(SELECT M.CODIGO_MATERIAL
  FROM KORVA_MAT.MATERIAL M
 WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL
   AND M.SITUACAO <> 'B'
   AND NOT EXISTS (SELECT 1
                     FROM KORVA_FIS.HISTORICO_ICMS_DOC_ITENS I
                    WHERE I.CODIGO_MATERIAL = M.CODIGO_MATERIAL
                      AND I.ID_HISTORICO_ICMS_DOC = :ID_HISTORICO_ICMS_DOC))SQL";

// B_EmitenteClick passes the same column numbers for this query and for Q_Clientes, so the two
// must keep the same column order, with ID_ENTIDADE fourth.
constexpr auto Q_Fornecedores =
    R"SQL(SELECT CODIGO_FORNECEDOR AS "Código", RAZAO_SOCIAL AS "Razão Social", UF AS "UF",
       ID_ENTIDADE AS "Cód. Entidade"
  FROM KORVA_MAT.FORNECEDOR
 WHERE SITUACAO = 'A')SQL";
constexpr auto Q_Clientes =
    R"SQL(SELECT CODIGO_CLIENTE AS "Código", RAZAO_SOCIAL AS "Razão Social", UF AS "UF",
       ID_ENTIDADE AS "Cód. Entidade"
  FROM KORVA_FIN.CLIENTE
 WHERE SITUACAO = 'A')SQL";
// The first column is the key stored in the document's MODELO; CODIGO is there only for the user
// to see.
constexpr auto Q_Modelos =
    R"SQL(SELECT ID_MODELO_DOCUMENTO_EFD AS "Id.", CODIGO AS "Código", DESCRICAO AS "Descrição"
  FROM KORVA_FIS.MODELO_DOCUMENTO_EFD)SQL";

using tela::cria;
using tela::ligado;

// A label that shows a field of the current row.
QLabel* textoDoCampo(QWidget* pai, const char* nome, ui::DataSource* ds, const char* campo) {
    // The link is a child of the label and the label is the connection's context, so neither
    // captured pointer can outlive the lambda that uses it.
    auto* l = cria<QLabel>(pai, nome);
    auto* link = new ui::FieldLink(l);
    link->setDataSource(ds);
    link->setFieldName(QLatin1String(campo));
    QObject::connect(link, &ui::FieldLink::dataChange, l, [l, link] {
        const db::Field* f = link->field();
        l->setText(f ? f->asString() : QString());
    });
    return l;
}

// Insert counts as well as Edit, since a new row takes field values without a call to edit().
bool emEdicao(const db::Dataset& d) {
    return d.state() == db::DatasetState::Edit || d.state() == db::DatasetState::Insert;
}

// Refuses an input: shows the message, moves the focus if the widget can take it, then throws, so
// callers need no return after it and whatever they must undo has to be undone before the call.
[[noreturn]] void recusa(ui::MessageKind kind, const QString& texto, QWidget* foco = nullptr) {
    ui::messageBox(kind, texto);
    if (foco && foco->isVisible() && foco->isEnabled())
        foco->setFocus(Qt::OtherFocusReason);
    throw ui::Abort();
}

// Writes the cached changes, then marks them as done. If applyUpdates throws, commitUpdates is not
// reached. Callers post or delete the row first, as a row still being edited is not yet among the
// pending changes.
void grava(db::Dataset& d) {
    d.applyUpdates();
    d.commitUpdates();
}

} // namespace

TF_ApuracaoICMSInserirDocumentos::TF_ApuracaoICMSInserirDocumentos(QWidget* AOwner) : TF_DetailGrid5(AOwner) {
    setObjectName(QStringLiteral("F_ApuracaoICMSInserirDocumentos"));
    F_ApuracaoICMSInserirDocumentos.set(this);
    setWindowTitle(tr("Detalhes Documentos"));
    // The header inputs share the entry dialog's data source, so what is typed here changes that
    // dialog's row directly.
    ui::DataSource* ds = F_ApuracaoICMSInserirCadHistorico->DS_Documentos;

    Q_Itens = new db::Query(this, QStringLiteral("Data_Base"));
    Q_Itens->setObjectName(QStringLiteral("Q_Itens"));
    Q_Itens->sql().setText(QString::fromUtf8(Q_Itens_SQL));
    UPD_Itens = new db::UpdateSql(Q_Itens);
    UPD_Itens->insertSql = QString::fromUtf8(UPD_Itens_Insert).split(QLatin1Char('\n'));
    UPD_Itens->modifySql = QString::fromUtf8(UPD_Itens_Modify).split(QLatin1Char('\n'));
    UPD_Itens->deleteSql = QString::fromUtf8(UPD_Itens_Delete).split(QLatin1Char('\n'));
    // With cached updates a post stays in memory until grava runs. The value check of the third
    // column depends on this: it posts a value, looks at the new sum and can still take the value
    // back before the database sees it.
    Q_Itens->setCachedUpdates(true);
    Q_Itens->setUpdateObject(UPD_Itens);
    DS_Itens = new ui::DataSource(this, Q_Itens);
    DS_Itens->setObjectName(QStringLiteral("DS_Itens"));

    auto* raiz = new QVBoxLayout(clientArea());
    auto* campos = new QGridLayout;
    raiz->addLayout(campos);
    // Callers wrap the text in QT_TR_NOOP so that the translation tools find it; the tr here only
    // looks it up at run time.
    auto rotulo = [this](const char* texto) { return new QLabel(tr(texto), clientArea()); };
    DBEDocumento = ligado<ui::DBEdit>(clientArea(), "DBEDocumento", ds, "NUMERO_DOCUMENTO");
    DBRDG_Tipo = ligado<ui::DBRadioGroup>(clientArea(), "DBRDG_Tipo", ds, "TIPO");
    DBRDG_Tipo->setTitle(tr("Tipo"));
    DBRDG_Tipo->setItems({tr("Entrada"), tr("Saída")});
    // Paired with the items by position: "Entrada" stores E and "Saída" stores S. The tests for
    // "S" further down rely on these codes.
    DBRDG_Tipo->setValues({QStringLiteral("E"), QStringLiteral("S")});
    DBRDG_Tipo->setColumns(2);
    LBLEmitente = cria<QLabel>(clientArea(), "LBLEmitente");
    LBLEmitente->setText(tr("Emitente"));
    DBEEmitente = ligado<ui::DBEdit>(clientArea(), "DBEEmitente", ds, "ID_ENTIDADE_EMITENTE");
    B_Emitente = cria<ui::SpeedButton>(clientArea(), "B_Emitente");
    B_Emitente->setText(QStringLiteral("..."));
    DBTEmitente = textoDoCampo(clientArea(), "DBTEmitente", ds, "RAZAO_SOCIAL");
    DBESerie = ligado<ui::DBEdit>(clientArea(), "DBESerie", ds, "SERIE");
    DBESerie->setMaxLength(4);
    DBESubSerie = ligado<ui::DBEdit>(clientArea(), "DBESubSerie", ds, "SUBSERIE");
    DBESubSerie->setMaxLength(3);
    DBEModelo = ligado<ui::DBEdit>(clientArea(), "DBEModelo", ds, "MODELO");
    B_Modelo = cria<ui::SpeedButton>(clientArea(), "B_Modelo");
    B_Modelo->setText(QStringLiteral("..."));
    DBTModelo = textoDoCampo(clientArea(), "DBTModelo", ds, "MODELO_DESCRICAO");
    CXD_Emissao = ligado<ui::DBDateEdit>(clientArea(), "CXD_Emissao", ds, "EMISSAO");
    DBEChaveAcesso = ligado<ui::DBEdit>(clientArea(), "DBEChaveAcesso", ds, "CHAVE_ACESSO");
    DBEChaveAcesso->setMaxLength(44);
    campos->addWidget(rotulo(QT_TR_NOOP("Documento")), 0, 0);
    campos->addWidget(DBEDocumento, 0, 1);
    campos->addWidget(DBRDG_Tipo, 0, 2, 1, 3);
    campos->addWidget(LBLEmitente, 1, 0);
    campos->addWidget(DBEEmitente, 1, 1);
    campos->addWidget(B_Emitente, 1, 2);
    campos->addWidget(DBTEmitente, 1, 3, 1, 2);
    campos->addWidget(rotulo(QT_TR_NOOP("Série")), 2, 0);
    campos->addWidget(DBESerie, 2, 1);
    campos->addWidget(rotulo(QT_TR_NOOP("Subsérie")), 2, 3);
    campos->addWidget(DBESubSerie, 2, 4);
    campos->addWidget(rotulo(QT_TR_NOOP("Modelo")), 3, 0);
    campos->addWidget(DBEModelo, 3, 1);
    campos->addWidget(B_Modelo, 3, 2);
    campos->addWidget(DBTModelo, 3, 3, 1, 2);
    campos->addWidget(rotulo(QT_TR_NOOP("Emissão")), 4, 0);
    campos->addWidget(CXD_Emissao, 4, 1);
    campos->addWidget(rotulo(QT_TR_NOOP("Chave Acesso")), 5, 0);
    campos->addWidget(DBEChaveAcesso, 5, 1, 1, 4);
    campos->setColumnStretch(4, 1);

    GBX_Itens = cria<QGroupBox>(clientArea(), "GBX_Itens");
    GBX_Itens->setTitle(tr("Itens"));
    raiz->addWidget(GBX_Itens, 1);
    auto* itens = new QVBoxLayout(GBX_Itens);
    auto* botoes = new QHBoxLayout;
    B_Add = cria<ui::SpeedButton>(GBX_Itens, "B_Add");
    B_Add->setText(QStringLiteral("+"));
    B_Remove = cria<ui::SpeedButton>(GBX_Itens, "B_Remove");
    B_Remove->setText(QStringLiteral("-"));
    botoes->addWidget(B_Add);
    botoes->addWidget(B_Remove);
    botoes->addStretch(1);
    itens->addLayout(botoes);
    CXG_Itens = cria<ui::GridView>(GBX_Itens, "CXG_Itens");
    CXG_ItensDBTableView1 = cria<ui::GridTableView>(CXG_Itens, "CXG_ItensDBTableView1");
    CXG_Itens->addView(CXG_ItensDBTableView1);
    CXG_ItensDBTableView1->setDataSource(DS_Itens);
    CXG_ItensDBTableView1->setColumnSorting(false);
    CXG_ItensDBTableView1->setColumnAutoWidth(true);
    CXG_ItensDBTableView1Column1 =
        CXG_ItensDBTableView1->createColumn(QStringLiteral("CXG_ItensDBTableView1Column1"),
                                            QStringLiteral("CODIGO_MATERIAL"), tr("Código Material"));
    CXG_ItensDBTableView1Column2 = CXG_ItensDBTableView1->createColumn(
        QStringLiteral("CXG_ItensDBTableView1Column2"), QStringLiteral("NOME_MATERIAL"), tr("Descrição"));
    // The name comes from the join with MATERIAL and none of the update statements writes it, so
    // an edit here would be lost.
    CXG_ItensDBTableView1Column2->setReadOnly(true);
    CXG_ItensDBTableView1Column3 = CXG_ItensDBTableView1->createColumn(
        QStringLiteral("CXG_ItensDBTableView1Column3"), QStringLiteral("VALOR_AJUSTE"), tr("Valor Ajuste"));
    // This column's total is also what its validation compares with the entry's value.
    CXG_ItensDBTableView1Column3->setFooterSum(true);
    // Both validators reject a value by throwing ui::Abort and leave v itself as it is; they write
    // the accepted value to Q_Itens on their own.
    CXG_ItensDBTableView1Column1->setOnValidate(
        [this](ui::GridColumn*, QVariant& v) { CXG_ItensDBTableView1Column1PropertiesValidate(v); });
    CXG_ItensDBTableView1Column3->setOnValidate(
        [this](ui::GridColumn*, QVariant& v) { CXG_ItensDBTableView1Column3PropertiesValidate(v); });
    CXG_ItensDBTableView1Column3->setMoney();
    itens->addWidget(CXG_Itens, 1);
    resize(640, 520);

    using D = TF_ApuracaoICMSInserirDocumentos;
    DBEEmitente->setOnExit([this](QObject*) { DBEEmitenteExit(); });
    DBEModelo->setOnExit([this](QObject*) { DBEModeloExit(); });
    // Several of these handlers throw ui::Abort to stop, and an exception must not escape from a
    // Qt slot, hence the guarded connections.
    ui::connectGuarded(DBRDG_Tipo, &ui::RadioGroup::clicked, this, &D::DBRDG_TipoClick);
    ui::connectGuarded(B_Emitente, &QToolButton::clicked, this, &D::B_EmitenteClick);
    ui::connectGuarded(B_Modelo, &QToolButton::clicked, this, &D::B_ModeloClick);
    ui::connectGuarded(B_Add, &QToolButton::clicked, this, &D::B_AddClick);
    ui::connectGuarded(B_Remove, &QToolButton::clicked, this, &D::B_RemoveClick);
    // Save and exit check the items first.
    disconnect(B_Grava, &QToolButton::clicked, nullptr, nullptr);
    // The disconnect above removes every receiver of the signal. Without it, a save handler
    // connected earlier would still run even when ValidaItens refuses.
    ui::connectGuarded(B_Grava, &QToolButton::clicked, this, &D::B_GravaClick);
    disconnect(B_Sair, &QToolButton::clicked, nullptr, nullptr);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, &D::B_SairClick);
    // Set on each open, so reabreItens and the plain open() calls alike load the items of the
    // document that is current at that moment.
    Q_Itens->setHandler(db::DatasetEvent::BeforeOpen, [this](db::Dataset&) {
        Q_Itens->paramByName(QStringLiteral("ID_HISTORICO_ICMS_DOC")).setAsFloat(chaveDocumento());
    });
}

// Clears the reference only if it still leads here; a newer instance may have replaced it.
TF_ApuracaoICMSInserirDocumentos::~TF_ApuracaoICMSInserirDocumentos() {
    if (F_ApuracaoICMSInserirDocumentos.get() == this)
        F_ApuracaoICMSInserirDocumentos.clear();
}

// Valid only while the entry dialog lives. The reference is to the shared dataset, not a copy, so
// posting or editing through it affects that dialog too.
db::Query& TF_ApuracaoICMSInserirDocumentos::documento() const {
    return *F_ApuracaoICMSInserirCadHistorico->Q_Documentos;
}

// Gives 0 when the documents are closed or have no current row, so callers need no check of their
// own before using the key as a parameter.
double TF_ApuracaoICMSInserirDocumentos::chaveDocumento() const {
    const db::Query& d = documento();
    return d.isOpen() && d.currentIndex() >= 0
               ? d.fieldByName(QStringLiteral("ID_HISTORICO_ICMS_DOC")).asFloat()
               : 0.0;
}

// Puts the row in edit state first if needed; a row being inserted stays in insert. A default
// QVariant sets the field to null.
void TF_ApuracaoICMSInserirDocumentos::defineCampo(const char* campo, const QVariant& valor) {
    db::Query& d = documento();
    if (!emEdicao(d))
        d.edit();
    d.fieldByName(QLatin1String(campo)).setValue(valor);
}

// Runs the query again, which picks up the joined material names and the current document's key.
// The row position is not restored, so a caller that needs a certain row must look for it.
void TF_ApuracaoICMSInserirDocumentos::reabreItens() {
    Q_Itens->close();
    Q_Itens->open();
}

void TF_ApuracaoICMSInserirDocumentos::FormShow(QObject* Sender) {
    TF_DetailGrid5::FormShow(Sender);
    reabreItens();
    const db::Field& modelo = documento().fieldByName(QStringLiteral("MODELO"));
    // A document without a model is looked up as model 0, which leaves the access key locked
    // unless the table has an electronic model with that key.
    HabilitaChaveAcesso(modelo.isNull() ? 0.0 : modelo.asFloat());
    // Called by hand because no click has happened yet: the label has to match the TIPO already
    // stored in the document.
    DBRDG_TipoClick();
}

// Unlocks the access key only when the model's ELETRONICO is 1; an unknown model or a null flag
// locks it. A key already typed is kept, as only the input's state changes.
void TF_ApuracaoICMSInserirDocumentos::HabilitaChaveAcesso(double Modelo) {
    const QVariant eletronico =
        BuscaValorCampo(QStringLiteral("KORVA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("ELETRONICO"),
                        QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), Modelo);
    HabilitaEntrada(DBEChaveAcesso, !eletronico.isNull() && eletronico.toInt() == 1);
}

// Reads TIPO from the record, not from the button, so it also serves when the dialog opens. Any
// value but S, null included, shows "Emitente".
void TF_ApuracaoICMSInserirDocumentos::DBRDG_TipoClick() {
    const bool saida = documento().fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("S");
    LBLEmitente->setText(saida ? tr("Destinatário") : tr("Emitente"));
}

// Keeps RAZAO_SOCIAL, the name shown beside the code, in step with the code. A blank box clears
// only the name here.
void TF_ApuracaoICMSInserirDocumentos::DBEEmitenteExit() {
    if (DBEEmitente->text().trimmed().isEmpty()) {
        defineCampo("RAZAO_SOCIAL", QVariant());
        return;
    }
    // The lookup uses the field's value, not the text of the box, so the field must already hold
    // the code when this runs.
    const QVariant nome = BuscaValorCampo(
        QStringLiteral("KORVA_VEN.ENTIDADE"), QStringLiteral("NOME"), QStringLiteral("ID_ENTIDADE"),
        QString(), documento().fieldByName(QStringLiteral("ID_ENTIDADE_EMITENTE")).value());
    if (nome.isNull()) {
        // Code and name are both cleared before recusa, which throws and would skip anything
        // placed after it.
        defineCampo("ID_ENTIDADE_EMITENTE", QVariant());
        defineCampo("RAZAO_SOCIAL", QVariant());
        recusa(ui::MessageKind::Warning,
               QStringLiteral("Emitente/Destinatário não encontrado, Por Favor, Verifique!"), DBEEmitente);
    }
    defineCampo("RAZAO_SOCIAL", nome);
}

// Works like DBEEmitenteExit for the model, but also updates the access key's state, and an
// unknown model ends in a normal return instead of an Abort, so the caller carries on.
void TF_ApuracaoICMSInserirDocumentos::DBEModeloExit() {
    if (DBEModelo->text().trimmed().isEmpty()) {
        defineCampo("MODELO_DESCRICAO", QVariant());
        return;
    }
    const db::Field& modelo = documento().fieldByName(QStringLiteral("MODELO"));
    const QVariant descricao =
        BuscaValorCampo(QStringLiteral("KORVA_FIS.MODELO_DOCUMENTO_EFD"), QStringLiteral("DESCRICAO"),
                        QStringLiteral("ID_MODELO_DOCUMENTO_EFD"), QString(), modelo.value());
    if (!descricao.isNull()) {
        defineCampo("MODELO_DESCRICAO", descricao);
        // Whether an access key applies depends on the model, so it is decided again each time a
        // valid one is entered.
        HabilitaChaveAcesso(modelo.asFloat());
        return;
    }
    ui::messageBox(ui::MessageKind::Warning,
                   QStringLiteral("Modelo de Documento não encontrado. Por Favor, Verifique!"));
    defineCampo("MODELO", QVariant());
    defineCampo("MODELO_DESCRICAO", QVariant());
    if (DBEModelo->isVisible())
        DBEModelo->setFocus(Qt::OtherFocusReason);
}

void TF_ApuracaoICMSInserirDocumentos::B_EmitenteClick() {
    const bool saida = documento().fieldByName(QStringLiteral("TIPO")).asString() == QLatin1String("S");
    // An outgoing document names its recipient, so the search lists customers; otherwise it lists
    // suppliers. Either way the result is an ID_ENTIDADE, so the same field and lookup serve both.
    const QVariant escolhido = F_PesquisaGlobal5->Open(QString::fromUtf8(saida ? Q_Clientes : Q_Fornecedores),
                                                       4, 2, 3, pgWordSearch, QString());
    if (escolhido.isNull())
        return;
    DBEEmitente->dataLink().reset();
    defineCampo("ID_ENTIDADE_EMITENTE", escolhido);
    // Sends the picked code through the same lookup as a typed one to fill in the name. The
    // handler tests the text of the box first, so the box must already show the value just set.
    DBEEmitenteExit();
}

void TF_ApuracaoICMSInserirDocumentos::B_ModeloClick() {
    const QVariant escolhido =
        F_PesquisaGlobal5->Open(QString::fromUtf8(Q_Modelos), 1, 3, 3, pgWordSearch, QString());
    if (escolhido.isNull())
        return;
    DBEModelo->dataLink().reset();
    defineCampo("MODELO", escolhido);
    DBEModeloExit();
}

void TF_ApuracaoICMSInserirDocumentos::B_AddClick() {
    // The search comes before anything is stored, so giving up leaves entry, document and items
    // untouched. The key parameter hides materials the document already has.
    const QVariant material =
        F_PesquisaGlobal5->Open(QString::fromUtf8(Q_MateriaisLivres), 1, 2, 3, pgWordSearch, QString(),
                                {{QStringLiteral("ID_HISTORICO_ICMS_DOC"), chaveDocumento()}});
    if (material.isNull())
        return;
    // The entry is stored before its document, and the document before its item.
    F_ApuracaoICMSInserirCadHistorico->GravaEntrada();
    db::Query& d = documento();
    // A new document may so far exist only in memory, and the item is about to point to its key.
    // Pending input is moved into the row, the row is posted and written, and edit() then lets the
    // user go on with the header.
    if (emEdicao(d)) {
        ui::DataSource::updateRecord(&d);
        d.post();
        grava(d);
        d.edit();
    }
    if (!Q_Itens->isOpen())
        Q_Itens->open();
    // The key is taken before the insert and kept, as it is the only way to find this row again
    // after the reload.
    const double id = BuscaSequencial(QStringLiteral("KORVA_FIS.SQ_HIST_ICMS_DOC_ITENS"));
    Q_Itens->insert();
    Q_Itens->fieldByName(QStringLiteral("ID_DOC_ITEM")).setAsFloat(id);
    Q_Itens->fieldByName(QStringLiteral("ID_HISTORICO_ICMS_DOC")).setAsFloat(chaveDocumento());
    Q_Itens->fieldByName(QStringLiteral("CODIGO_MATERIAL")).setValue(material);
    Q_Itens->post();
    grava(*Q_Itens);
    // The inserted row has no NOME_MATERIAL; reading the items again brings it in through the
    // join.
    reabreItens();
    for (Q_Itens->first(); !Q_Itens->eof(); Q_Itens->next())
        if (Q_Itens->fieldByName(QStringLiteral("ID_DOC_ITEM")).asFloat() == id)
            break;
    // Leaves the new item in edit state, ready for the value it still lacks.
    if (!Q_Itens->isEmpty())
        Q_Itens->edit();
}

// Any answer but Yes stops here. Once confirmed, the deletion is written at once, so leaving the
// dialog without saving does not bring the item back.
void TF_ApuracaoICMSInserirDocumentos::B_RemoveClick() {
    if (ui::messageBox(ui::MessageKind::Confirmation,
                       QStringLiteral("Tem Certeza que deseja excluir esse Material?"),
                       ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        throw ui::Abort();
    if (!Q_Itens->isOpen())
        Q_Itens->open();
    if (Q_Itens->isEmpty())
        return;
    Q_Itens->deleteRow();
    grava(*Q_Itens);
}

// Checks a material code typed in the grid and stores it right away. A blank text returns without
// changing the item.
void TF_ApuracaoICMSInserirDocumentos::CXG_ItensDBTableView1Column1PropertiesValidate(
    const QVariant& DisplayValue) {
    const QString codigo = DisplayValue.toString().trimmed();
    if (codigo.isEmpty())
        return;
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_MaterialLivre));
    q.paramByName(QStringLiteral("CODIGO_MATERIAL")).setAsString(codigo);
    q.paramByName(QStringLiteral("ID_HISTORICO_ICMS_DOC")).setAsFloat(chaveDocumento());
    q.open();
    if (q.isEmpty())
        recusa(ui::MessageKind::Warning,
               QStringLiteral("Material não cadastrado ou já existe no Documento Histórico de ICMS"));
    if (!emEdicao(*Q_Itens))
        Q_Itens->edit();
    // Takes the code as the database returned it rather than as typed, then stores it and reloads
    // the list so that the description follows the new material.
    Q_Itens->fieldByName(QStringLiteral("CODIGO_MATERIAL"))
        .setValue(q.fieldByName(QStringLiteral("CODIGO_MATERIAL")).value());
    Q_Itens->post();
    grava(*Q_Itens);
    reabreItens();
}

void TF_ApuracaoICMSInserirDocumentos::CXG_ItensDBTableView1Column3PropertiesValidate(
    const QVariant& DisplayValue) {
    db::Field& valor = Q_Itens->fieldByName(QStringLiteral("VALOR_AJUSTE"));
    const QString texto = DisplayValue.toString().trimmed();
    bool numero = false;
    const double v =
        QString(texto).replace(db::formatSettings().decimalSeparator, QLatin1Char('.')).toDouble(&numero);
    // Blank, non-numeric, zero and negative input all get the same message.
    if (texto.isEmpty() || !numero || v <= 0)
        recusa(ui::MessageKind::Warning,
               QStringLiteral("O Valor não pode ser zero ou negativo, Por favor, Verifique!"));
    if (Q_Itens->state() != db::DatasetState::Edit)
        Q_Itens->edit();
    valor.setAsFloat(v);
    // Posted before the sum is read, so that the total includes the new value. It is only in the
    // cache until grava runs.
    Q_Itens->post();

    const double soma = CXG_ItensDBTableView1->footerSum(CXG_ItensDBTableView1Column3);
    // The limit is the value in the entry list's current row; a null one counts as 0, so then no
    // item value can be accepted.
    const db::Field& ajuste =
        F_ApuracaoICMSInserirCadHistorico->MainTable->fieldByName(QStringLiteral("Valor"));
    const double valorAjuste = ajuste.isNull() ? 0.0 : ajuste.asFloat();
    // The small margin absorbs binary rounding: items of 0.1 and 0.2 add up to slightly more than
    // 0.3 and must still fit an adjustment of 0.3, while 0.31 is refused.
    if (soma <= valorAjuste + 0.000001) {
        grava(*Q_Itens);
        return;
    }
    ui::messageBox(ui::MessageKind::Error,
                   QStringLiteral("A Soma dos Itens (R$") + db::floatToText(soma) +
                       QStringLiteral(") Não pode ser maior do que o Valor do Ajuste (R$") +
                       (ajuste.isNull() ? QStringLiteral("0") : db::floatToText(valorAjuste)) +
                       QStringLiteral(")"));
    // The rejected value is replaced by null, not by the earlier one, and nothing is written on
    // this path. With an adjustment of 100 and items of 60 and 30, changing 30 to 45 gives 105:
    // the message appears and the second item is left without a value, which ValidaItens then
    // reports.
    Q_Itens->edit();
    valor.clear();
    Q_Itens->post();
    CXG_ItensDBTableView1->setFocus(Qt::OtherFocusReason);
    CXG_ItensDBTableView1->setFocusedColumn(CXG_ItensDBTableView1Column1);
    throw ui::Abort();
}

// Throws if any item has a null value. An empty or closed item list passes. Zero and negative
// values are not looked for here, as the column's validation refuses them on entry.
void TF_ApuracaoICMSInserirDocumentos::ValidaItens() {
    if (!Q_Itens->isOpen())
        return;
    // Reads by row index through valueAt, so the current row and an edit in progress are not
    // disturbed.
    for (int linha = 0; linha < Q_Itens->recordCount(); ++linha)
        if (Q_Itens->valueAt(linha, Q_Itens->fieldByName(QStringLiteral("VALOR_AJUSTE")).index()).isNull())
            recusa(ui::MessageKind::Error,
                   QStringLiteral("Existem itens sem Valor de Ajuste. Por Favor, Verifique!"));
}

// The check comes first so that a refusal stores nothing. The entry is then written before the
// inherited save, because the document points to it.
void TF_ApuracaoICMSInserirDocumentos::B_GravaClick() {
    ValidaItens();
    F_ApuracaoICMSInserirCadHistorico->GravaEntrada();
    TF_DetailGrid5::B_GravaClick();
}

// Leaving is checked as well, because B_AddClick has already stored each new item without a value,
// and exiting then would leave it that way in the database.
void TF_ApuracaoICMSInserirDocumentos::B_SairClick() {
    ValidaItens();
    TF_DetailGrid5::B_SairClick();
}
