/*
 * Writes a pipe-separated text file for one company and period, in blocks 0, 5 and 9, where the
 * last block counts the lines of the file itself. A click or an unattended run checks first that
 * the 0000 query has a row, then writes the blocks in order, then offers a report of refused state
 * registrations. Record lines pass through one routine that keeps the block, file and per-record
 * counters in step. Those per-record counts are stored under key 2 while blocks 0 and 5 are
 * written, so they must be complete before the 9900 query is opened. Participants are likewise
 * prepared in a scratch table before the 0150 query is opened.
 */
#include "declarations/U_ExportacaoPGVAT.h"

#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoPGVATSql.h"
#include "efd/ExecucaoEFD.h"
#include "efd/InscricaoEstadualEFD.h"
#include "efd/RelatorioInscricaoEFD.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/Choices.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"
#include "routines/FilhosMesclados.h"
#include "routines/GravarRegistro.h"
#include "routines/Rotinas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

const QString separador = QStringLiteral("|");

} // namespace

// The counters of one run: lines of the current block and of the file.
struct TF_ExportacaoPGVAT::Execucao {
    // Goes back to zero at the start of blocks 5 and 9. Closing lines written by gravaTotal are
    // not added here, so a caller that wants its closing line counted adds 1 itself.
    int bloco = 0;
    // Runs through all the blocks without a reset, closing lines included.
    int total = 0;
};

TF_ExportacaoPGVAT::TF_ExportacaoPGVAT(QWidget* AOwner) : TF_Print_Form5(AOwner) {
    setObjectName(QStringLiteral("F_ExportacaoPGVAT"));
    B_Visualiza->setVisible(false);

    auto* principal = new QVBoxLayout(clientArea());
    cxRadioGroup1 = new ui::RadioGroup(clientArea());
    cxRadioGroup1->setObjectName(QStringLiteral("cxRadioGroup1"));
    principal->addWidget(cxRadioGroup1);
    principal->addStretch();

    Q_Empresa = novaQuery(this, "Q_Empresa", pgvat_sql::Q_Empresa);
    Q_Registro0000 = novaQuery(this, "Q_Registro0000", pgvat_sql::Q_Registro0000);
    Q_Registro0001 = novaQuery(this, "Q_Registro0001", pgvat_sql::Q_Registro0001);
    Q_DeleteTable0150 = novaQuery(this, "Q_DeleteTable0150", pgvat_sql::Q_DeleteTable0150);
    Q_Inscricao_0150 = novaQuery(this, "Q_Inscricao_0150", pgvat_sql::Q_Inscricao_0150);
    Q_Incluir_Inscricao_0150 = novaQuery(this, "Q_Incluir_Inscricao_0150", pgvat_sql::Q_Incluir_Inscricao_0150);
    Q_Registro0150 = novaQuery(this, "Q_Registro0150", pgvat_sql::Q_Registro0150);
    Q_Registro0300 = novaQuery(this, "Q_Registro0300", pgvat_sql::Q_Registro0300);
    Q_Registro5001 = novaQuery(this, "Q_Registro5001", pgvat_sql::Q_Registro5001);
    Q_Registro5200 = novaQuery(this, "Q_Registro5200", pgvat_sql::Q_Registro5200);
    Q_Registro5220 = novaQuery(this, "Q_Registro5220", pgvat_sql::Q_Registro5220);
    Q_Registro5400 = novaQuery(this, "Q_Registro5400", pgvat_sql::Q_Registro5400);
    Q_Registro5440 = novaQuery(this, "Q_Registro5440", pgvat_sql::Q_Registro5440);
    Q_Registro5800 = novaQuery(this, "Q_Registro5800", pgvat_sql::Q_Registro5800);
    Q_Registro9900 = novaQuery(this, "Q_Registro9900", pgvat_sql::Q_Registro9900);
    // The statement is composed from two parts, so its text is set after the query is created; the
    // report then receives this same query object and reads from it.
    Q_Inscricao = novaQuery(this, "Q_Inscricao", "");
    Q_Inscricao->sql().setText(efd::sqlInscricao(pgvat_sql::Q_InscricaoBuscas, pgvat_sql::Q_InscricaoOrdem));
    RB_Inscricao = efd::criaRelatorioInscricao(this, Q_Inscricao);

    // The radio group gets its items in this call, so the default choice has to be made after it.
    TF_ExportacaoPGVAT::retranslateUi();
    cxRadioGroup1->setItemIndex(0);
}

TF_ExportacaoPGVAT::TF_ExportacaoPGVAT(QWidget* AOwner, int CodigoEmpresa, int IdApuracao,
                                       const QDate& dataInicial, const QDate& dataFinal,
                                       const QString& caminhoArquivo)
    : TF_ExportacaoPGVAT(AOwner) {
    v_empresa = CodigoEmpresa;
    v_idApuracaoIcms = IdApuracao;
    v_data_inicial = dataInicial;
    v_data_final = dataFinal;
    // Surrounding blanks are dropped here because the path is handed on unchanged when a run
    // starts.
    v_arquivo = caminhoArquivo.trimmed();
}

TF_ExportacaoPGVAT::~TF_ExportacaoPGVAT() = default;

void TF_ExportacaoPGVAT::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("PGVAT Versão 1.0.0.2"));
    B_Imprime->setText(tr("&Gerar Arquivo"));
    B_Imprime->setToolTip(tr("Gerar o arquivo PGVAT"));
    cxRadioGroup1->setTitle(tr("Finalidade do Arquivo"));
    // The choice is remembered before the items are replaced and put back afterwards, so a
    // language change does not lose what the user picked.
    const int escolhido = cxRadioGroup1->itemIndex();
    cxRadioGroup1->setItems({tr("Remessa do Arquivo Original"), tr("Remessa do Arquivo Substituto")});
    if (escolhido >= 0)
        cxRadioGroup1->setItemIndex(escolhido);
}

void TF_ExportacaoPGVAT::recebeParametros(const geracao::ParametrosGeracao& parametros) {
    TelaDeclaracao::recebeParametros(parametros);
    v_idApuracaoIcms = parametros.idApuracao;
}

// Follows the same path as the button, so the file's purpose still comes from the radio group,
// which stands at its first item unless something changed it.
void TF_ExportacaoPGVAT::geraSemTela() {
    B_ImprimeClick(this);
}

// Opens a query with the company, the period, the period row and the file's purpose, each where the
// statement names it.
void TF_ExportacaoPGVAT::abre(db::Query* q) {
    // Closed first so that the reopened query runs with the values bound below and not with those
    // of an earlier run.
    q->close();
    db::Params& p = q->params();
    if (p.find(QStringLiteral("codigo_empresa")))
        p.byName(QStringLiteral("codigo_empresa")).setAsFloat(v_empresa);
    if (p.find(QStringLiteral("data_inicial")))
        p.byName(QStringLiteral("data_inicial")).setAsDate(v_data_inicial);
    if (p.find(QStringLiteral("data_final")))
        p.byName(QStringLiteral("data_final")).setAsDate(v_data_final);
    if (p.find(QStringLiteral("id_apuracao_icms")))
        p.byName(QStringLiteral("id_apuracao_icms")).setAsFloat(v_idApuracaoIcms);
    // The item index counts from 0 and the parameter from 1: the original file (index 0) is sent
    // as 1, the substitute (index 1) as 2.
    if (p.find(QStringLiteral("codigo_finalidade")))
        p.byName(QStringLiteral("codigo_finalidade")).setAsInteger(cxRadioGroup1->itemIndex() + 1);
    q->open();
}

// A company whose postal code the postal-code table does not know would get no 0000 line: refused before the
// file, naming the company.
void TF_ExportacaoPGVAT::verifica() {
    // The query stays open when it has a row: gravaArquivo writes the 0000 record from it without
    // opening it again, so this check must run before the file is written.
    abre(Q_Registro0000);
    if (!Q_Registro0000->isEmpty())
        return;
    abre(Q_Empresa);
    // Falls back to the bare company code when the company query finds no row either, so the
    // message still names something.
    const QString empresa =
        Q_Empresa->isEmpty()
            ? QString::number(v_empresa)
            : QStringLiteral("%1 - %2 (CEP \"%3\")")
                  .arg(Q_Empresa->fieldByName(QStringLiteral("codigo_empresa")).asString(),
                       Q_Empresa->fieldByName(QStringLiteral("razao_social")).asString().trimmed(),
                       Q_Empresa->fieldByName(QStringLiteral("cep")).asString());
    Q_Empresa->close();
    ui::messageBox(ui::MessageKind::Warning,
                   QStringLiteral("O CEP da empresa %1 não está cadastrado com a sua cidade no cadastro de CEP "
                                  "(registro 0000 do PGVAT). Por favor, verifique!")
                       .arg(empresa));
    throw ui::Abort();
}

void TF_ExportacaoPGVAT::B_ImprimeClick(QObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    // This map is a member and outlives a run; without clearing it, a second click would add its
    // counts to those of the first. The counters in e are local and start at zero anyway.
    contadores_.clear();
    Execucao e;
    declaracoes::ExecucaoDeclaracao execucao(v_arquivo);
    execucao.defineVerificacao([this] { verifica(); });
    execucao.defineFalha([](std::exception_ptr erro) {
        ui::messageBox(ui::MessageKind::Information, QStringLiteral("Erro ao tentar gerar o arquivo!"));
        // Rethrown after the message so that the failure still reaches the caller and does not
        // pass for a finished run.
        std::rethrow_exception(erro);
    });
    // The question to the user is put after the commit, so waiting for an answer does not hold the
    // transaction open.
    execucao.defineDepoisDoCommit([this] { ofereceRelatorio(); });
    executa(execucao, [&](ArquivoTexto& arquivo) { gravaArquivo(arquivo, e); });
}

// One record line of the current row of q (its first `colunas` columns), counted.
void TF_ExportacaoPGVAT::grava(ArquivoTexto& arquivo, Execucao& e, db::Query* q, const QString& registro,
                               int colunas) {
    GravarRegistro(*q, colunas, separador, arquivo, 0);
    ++e.bloco;
    ++e.total;
    // A record code seen for the first time starts at zero. This count is what is later registered
    // for the 9900 lines.
    ++contadores_[registro];
}

// A closing line the run writes itself: the record code and a count.
void TF_ExportacaoPGVAT::gravaTotal(ArquivoTexto& arquivo, Execucao& e, const QString& registro, int valor) {
    // Raises the file total but not the block counter, and the value was worked out by the caller
    // before that increment.
    arquivo.writeLine(registro + separador + QString::number(valor));
    ++e.total;
}

void TF_ExportacaoPGVAT::registraContagem(const QString& registro, int quantidade) {
    efd::IncluirClausulaIN(2, registro, quantidade);
}

void TF_ExportacaoPGVAT::gravaArquivo(ArquivoTexto& arquivo, Execucao& e) {
    // Key 2 collects the line count of each record code and key 7 the refused registrations. Both
    // are emptied before anything is written, so leftovers of an earlier run do not mix with this
    // one.
    LimpaClausulaIN(2);
    LimpaClausulaIN(7);
    // Writes a whole query as one record type and registers its count, even when there are no
    // rows. The rewind lets it take a query that is already open, such as Q_Registro0000 from
    // verifica.
    const auto todas = [&](db::Query* q, const QString& registro, int colunas) {
        for (q->first(); !q->eof(); q->next())
            grava(arquivo, e, q, registro, colunas);
        registraContagem(registro, contador(registro));
    };

    // Block 0.
    todas(Q_Registro0000, QStringLiteral("0000"), 8);
    abre(Q_Registro0001);
    todas(Q_Registro0001, QStringLiteral("0001"), 2);
    // Must come before Q_Registro0150 is opened, since it refills the scratch table with the
    // participants of this run.
    preparaParticipantes();
    abre(Q_Registro0150);
    todas(Q_Registro0150, QStringLiteral("0150"), 14);
    abre(Q_Registro0300);
    todas(Q_Registro0300, QStringLiteral("0300"), 5);
    // The block's lines before this one: the closing line does not count itself.
    gravaTotal(arquivo, e, QStringLiteral("0990"), e.bloco);
    registraContagem(QStringLiteral("0990"), 1);

    // Block 5.
    abre(Q_Registro5200);
    abre(Q_Registro5400);
    Q_Registro5001->close();
    // This parameter is not one that abre binds, so the query is opened by hand. It is 0 when both
    // document queries are empty and 1 as soon as either has a row.
    Q_Registro5001->paramByName(QStringLiteral("tem_movimento"))
        .setAsInteger(Q_Registro5200->isEmpty() && Q_Registro5400->isEmpty() ? 0 : 1);
    Q_Registro5001->open();
    e.bloco = 0;
    todas(Q_Registro5001, QStringLiteral("5001"), 2);
    // Writes each document line followed directly by its item lines. Items come from one query
    // opened once and matched on ID_NOTA_FISCAL, not from a query per document; a document without
    // items gets just its own line.
    const auto documentos = [&](db::Query* pais, db::Query* filhos, const QString& registro,
                                const QString& registroItem, int colunas, int colunasItem) {
        abre(filhos);
        FilhosMesclados itens(*filhos, {QStringLiteral("ID_NOTA_FISCAL")});
        for (pais->first(); !pais->eof(); pais->next()) {
            grava(arquivo, e, pais, registro, colunas);
            for (itens.posiciona({pais->fieldByName(QStringLiteral("ID_NOTA_FISCAL")).value()}); itens.temLinha();
                 itens.proxima())
                grava(arquivo, e, filhos, registroItem, colunasItem);
        }
        itens.fecha();
        // Parent and item lines alternate in the file, so both counts are registered after the
        // loop, when they are final.
        registraContagem(registro, contador(registro));
        registraContagem(registroItem, contador(registroItem));
    };
    documentos(Q_Registro5200, Q_Registro5220, QStringLiteral("5200"), QStringLiteral("5220"), 12, 7);
    documentos(Q_Registro5400, Q_Registro5440, QStringLiteral("5400"), QStringLiteral("5440"), 11, 8);
    abre(Q_Registro5800);
    todas(Q_Registro5800, QStringLiteral("5800"), 3);
    // The block's lines including this one.
    gravaTotal(arquivo, e, QStringLiteral("5990"), e.bloco + 1);
    registraContagem(QStringLiteral("5990"), 1);

    // Block 9.
    e.bloco = 0;
    arquivo.writeLine(QStringLiteral("9001|0"));
    // This line bypasses grava, so the three counters are raised by hand.
    ++e.bloco;
    ++e.total;
    ++contadores_[QStringLiteral("9001")];
    registraContagem(QStringLiteral("9001"), 1);
    // Opened after the last registraContagem call, so that the counts of all earlier records are
    // in place.
    abre(Q_Registro9900);
    int linhas9900 = 0;
    for (; !Q_Registro9900->eof(); Q_Registro9900->next()) {
        grava(arquivo, e, Q_Registro9900, QStringLiteral("9900"), 3);
        ++linhas9900;
    }
    // These three counts cannot come from the query, as they describe lines still being written.
    // The 9900 count is the query's rows plus the three lines of this loop: 14 rows give
    // 9900|9900|17.
    for (const auto& [registro, quantidade] :
         {std::pair{QStringLiteral("9900"), linhas9900 + 3}, std::pair{QStringLiteral("9990"), 1},
          std::pair{QStringLiteral("9999"), 1}}) {
        arquivo.writeLine(QStringLiteral("9900|") + registro + separador + QString::number(quantidade));
        ++e.bloco;
        ++e.total;
    }
    // 9001, the 9900 lines and this one; the 9999 line is not counted.
    gravaTotal(arquivo, e, QStringLiteral("9990"), e.bloco + 1);
    // The total already includes the 9990 line, and the 1 added stands for this line: 40 lines
    // before 9990 make 41 with it, and 9999|42 is written.
    gravaTotal(arquivo, e, QStringLiteral("9999"), e.total + 1);
}

// The participants with the registration chosen for each, into the scratch table in one statement (no commit
// of its own); refused registrations go to key 7.
void TF_ExportacaoPGVAT::preparaParticipantes() {
    // Emptied first, so that a run without participants leaves no rows of an earlier one behind.
    Q_DeleteTable0150->execSql();
    abre(Q_Inscricao_0150);
    const bool validar = BuscaConfiguracao(QStringLiteral("validar_inscricao_estadual")).toInt() == 1;
    const auto texto = [this](const char* coluna) {
        return Q_Inscricao_0150->fieldByName(QLatin1String(coluna)).asString();
    };
    // Each name serves both as the field read from the query and as the JSON key handed to the
    // insert statement, spelled exactly as here. JSON keys are case-sensitive, so END has to stay
    // in capitals.
    static const char* const colunas[] = {"cod_part", "tipo", "nome",   "cod_pais",       "cnpj", "cpf",
                                          "cod_mun",  "suframa", "END", "num",            "bairro",
                                          "codigo_cliente", "uf", "cep_dest", "fone"};
    QJsonArray linhas;
    for (; !Q_Inscricao_0150->eof(); Q_Inscricao_0150->next()) {
        const efd::CandidatoInscricao c{texto("tipo"), texto("origem"), texto("ie"), texto("uf"),
                                        Q_Inscricao_0150->fieldByName(QStringLiteral("id_entidade")).value()};
        const efd::InscricaoEntidade entidade{texto("id_st"), texto("uf_st")};
        // The lookup callback returns the registration and state that came with the same row, so
        // no further query is run per participant. The last callback records the entity's id under
        // key 7 when its registration is refused.
        v_inscricao_estadual = efd::EscolheInscricaoEstadual(
            c, validar, ValidaInscricaoEstadual, [&entidade](const QVariant&) { return entidade; },
            [](const QVariant& id) { efd::IncluirClausulaIN(7, QStringLiteral("I"), id.toDouble()); });
        QJsonObject linha;
        linha.insert(QStringLiteral("ie"), v_inscricao_estadual);
        for (const char* coluna : colunas) {
            const db::Field& f = Q_Inscricao_0150->fieldByName(QLatin1String(coluna));
            // A null column is sent as JSON null and an empty one as an empty string, so the
            // insert can tell them apart; other values travel as text.
            linha.insert(QLatin1String(coluna), f.isNull() ? QJsonValue() : QJsonValue(f.asString()));
        }
        linhas.append(linha);
    }
    Q_Inscricao_0150->close();
    // With no participants the insert is skipped and the scratch table stays empty.
    if (linhas.isEmpty())
        return;
    // All rows travel as one JSON array in a single text parameter.
    Q_Incluir_Inscricao_0150->paramByName(QStringLiteral("linhas"))
        .setAsString(QString::fromUtf8(QJsonDocument(linhas).toJson(QJsonDocument::Compact)));
    Q_Incluir_Inscricao_0150->execSql();
}

// After the file: the refused registrations (and whatever keys 8, 9 and 12 hold) offered as a report.
void TF_ExportacaoPGVAT::ofereceRelatorio() {
    abre(Q_Inscricao);
    // Closes the query on every way out, including an exception, yet keeps it open while the
    // preview reads from it.
    const auto fecha = qScopeGuard([this] { Q_Inscricao->close(); });
    if (Q_Inscricao->isEmpty())
        return;
    if (ui::messageBox(ui::MessageKind::Information,
                       QStringLiteral("O arquivo foi gerado com algumas Inconsistências! Deseja visualizá-las ?"),
                       ui::Button::Yes | ui::Button::No) != ui::resultOf(ui::Button::Yes))
        return;
    // The report object is reused between runs, so it is reset before each preview.
    RB_Inscricao->reset();
    Preview(this, RB_Inscricao);
}
