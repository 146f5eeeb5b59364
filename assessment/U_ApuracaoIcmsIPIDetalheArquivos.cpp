// The detail screen's file buttons: the checks before a file is generated, the hand-off to the generator
// registered for the file and its layout, the generation stamp and the copy of the produced file kept in
// the period row, and the path pickers.
#include "assessment/U_ApuracaoIcmsIPI.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "framework/C_Print_Form5.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModalResult.h"
#include "routines/GeradorArquivo.h"
#include "routines/Rotinas.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <stdexcept>

using geracao::ParametrosGeracao;
using geracao::ResultadoGeracao;
using geracao::TipoArquivo;

namespace {

// The production orders of the period that should have been closed by the given day: scheduled inside the
// period, not cancelled, of a production line of the company's group, without a closing date, and whose
// scheduling plus the line's production days lies before that day.
constexpr auto Q_ValidaOps = R"SQL(SELECT concat(CAST(P.ID_TABELA_PCP AS text), '-',
              to_char(P.DATA_PROGRAMACAO, 'DD/MM/YYYY')) AS OP
  FROM KORVA_PCP.TABELA_PCP P
  JOIN KORVA_PCP.LINHA_PRODUCAO L ON L.ID_LINHA_PRODUCAO = P.ID_LINHA_PRODUCAO
 WHERE P.DATA_PROGRAMACAO BETWEEN CAST(:data_inicial AS date) AND CAST(:data_final AS date)
   AND COALESCE(P.SITUACAO, ' ') <> 'C'
   AND L.CODIGO_EMPRESA IN (SELECT pkg_apuracao_icms.empresas_apuracao(CAST(:codigo_empresa AS numeric), 1))
   AND P.DATA_ENCERRAMENTO IS NULL
   AND P.DATA_PROGRAMACAO + CAST(COALESCE(L.DIAS_PRODUCAO, 0) AS integer) < CAST(:data AS date)
 ORDER BY P.DATA_PROGRAMACAO, P.ID_TABELA_PCP)SQL";

// Gives no row for an unknown id and a null E_MAIL for an entity without one; verificaContador
// refuses the run in both cases.
constexpr auto Q_EmailContador = R"SQL(SELECT trim(E_MAIL) AS E_MAIL
  FROM KORVA_VEN.ENTIDADE
 WHERE ID_ENTIDADE = :id_entidade)SQL";

constexpr auto Q_NomeEntidade = R"SQL(SELECT NOME
  FROM KORVA_VEN.ENTIDADE
 WHERE ID_ENTIDADE = :id_entidade)SQL";

// The copy of the produced file; the column comes from the kind, in code. The account goes with it when
// :grava_conta is 1.
constexpr auto Q_GravaArquivo = R"SQL(UPDATE KORVA_FIS.APURACAO_ICMS
   SET %1 = :ARQUIVO,
       CODIGO_CONTA_CONTABIL = CASE WHEN :grava_conta = 1 THEN CAST(:CODIGO_CONTA_CONTABIL AS numeric)
                                    ELSE CODIGO_CONTA_CONTABIL END
 WHERE ID_APURACAO_ICMS = :ID_APURACAO_ICMS)SQL";

// The no-path text of geraDeclaracao and of the EFD and PGVAT runs; the Sintegra and GIA buttons
// use TextoSemCaminho instead.
const QString TextoSemArquivo = QStringLiteral("Por favor especifique o arquivo antes de continuar.");
// The path a file tab's picker confirmed, kept on its edit.
constexpr const char* kCaminhoConfirmado = "caminhoConfirmado";

const QString TextoSemCaminho =
    QStringLiteral("Por favor especifique o caminho do arquivo antes de continuar.");

// The file tabs: the name the tab's handlers are called with, the file kind and the file name the picker
// proposes ("%1" the two-digit month of the period's start).
struct AbaArquivo {
    // Matched exactly, case included, by abaDe, and used again as the key in caminhoDe. It is not
    // the word used for the stamp columns: the tab is "Sintegra", the column suffix "SINTEGRA".
    const char* nome;
    TipoArquivo tipo;
    // A name without "%1", such as "DIME.txt", passes through the month replacement unchanged.
    // nomeProposto splits the name at its last dot, so an extension is required here.
    const char* arquivoProposto;
};
// A tab added here also needs its edit in caminhoDe, or DiretorioClick would get a null edit after
// the user has picked a path, and a case in GerarArquivoClick.
constexpr AbaArquivo Abas[] = {
    {"EFD", TipoArquivo::EFD, "EFD-%1.txt"},     {"Sintegra", TipoArquivo::SINTEGRA, "Sintegra-%1.txt"},
    {"GIA", TipoArquivo::GIA, "NOVAGIA-%1.txt"}, {"DMA", TipoArquivo::DMA, "ADMA.txt"},
    {"DIME", TipoArquivo::DIME, "DIME.txt"},     {"PGVAT", TipoArquivo::PGVAT, "PGVAT-%1.txt"},
    {"DIEF", TipoArquivo::DIEF, "DIEF.txt"},
};

// The reference points into the constant table, so callers may hold it as long as they like. An
// unknown name is a programming error and throws instead of falling back to some tab.
const AbaArquivo& abaDe(const QString& nome) {
    for (const AbaArquivo& a : Abas)
        if (nome == QLatin1String(a.nome))
            return a;
    throw std::invalid_argument("unknown file tab: " + nome.toStdString());
}

void informa(const QString& texto) {
    ui::messageBox(ui::MessageKind::Information, texto);
}

// The generator of the key, run; without one the user is told that nothing was generated.
ResultadoGeracao executaGerador(TipoArquivo tipo, const QString& codigo,
                                const ParametrosGeracao& parametros) {
    // The code narrows the kind: the layout version for EFD and PGVAT, "0210" or empty for GIA,
    // and empty for Sintegra, DMA, DIME and DIEF.
    geracao::GeradorArquivo* gerador = geracao::registroGeradores().gerador(tipo, codigo);
    if (!gerador) {
        informa(QStringLiteral("Gerador do arquivo %1 não disponível! Nenhum arquivo foi gerado.")
                    .arg(geracao::nomeGerador(tipo, codigo)));
        return {};
    }
    return gerador->gera(parametros);
}

// The EFD and PGVAT runs need a company and a path; without them the run ends at once, normally.
ResultadoGeracao geraComEmpresaECaminho(TipoArquivo tipo, const QString& codigo,
                                        const ParametrosGeracao& parametros) {
    // The company is tested before the path, so with both missing the user sees the company
    // message alone. The empty result makes concluiGeracao leave the row unstamped.
    if (parametros.codigoEmpresa <= 0) {
        ui::messageBox(ui::MessageKind::Warning, QStringLiteral("É necessário informar a empresa!"));
        return {};
    }
    // Trimming serves the test only; the path goes on to the generator in parametros as it was
    // typed.
    if (parametros.caminhoArquivo.trimmed().isEmpty()) {
        informa(TextoSemArquivo);
        return {};
    }
    return executaGerador(tipo, codigo, parametros);
}

} // namespace

// ---------------------------------------------------------------- steps every file button shares

ui::Edit* TF_ApuracaoIcmsIPIDetalhe::caminhoDe(const QString& Arquivo) const {
    // Built anew at each call from the edit members. A name that is not a key gives a null
    // pointer, so DiretorioClick passes the name through abaDe first.
    const QHash<QString, ui::Edit*> edits{
        {QStringLiteral("EFD"), EdtSalvarEmEFD},   {QStringLiteral("Sintegra"), EdtSalvarEmSintegra},
        {QStringLiteral("GIA"), EdtSalvarEmGIA},   {QStringLiteral("DMA"), EdtSalvarEmDma},
        {QStringLiteral("DIME"), EdtSalvarEmDIME}, {QStringLiteral("PGVAT"), EdtSalvarEmPGVAT},
        {QStringLiteral("DIEF"), edtSalvarEmDIEF},
    };
    return edits.value(Arquivo);
}

void TF_ApuracaoIcmsIPIDetalhe::verificaFechada(const QString& TipoArquivo) {
    // A filled closing date is the whole test. It runs before postaApuracao in each button, so a
    // period still open is refused before anything is posted or generated.
    if (!MainTable->fieldByName(QStringLiteral("DATA_FECHAMENTO")).isNull())
        return;
    informa(
        QStringLiteral("Atenção! Para gerar o Arquivo %1 é necessário que a Apuração ICMS para este período "
                       "esteja Fechada! Por favor, verifique! ")
            .arg(TipoArquivo));
    // Abort unwinds the whole button action, which is why callers don't test a result.
    throw ui::Abort();
}

void TF_ApuracaoIcmsIPIDetalhe::postaApuracao() {
    // No transaction of its own: the statement takes the adopted connection's commit mode.
    if (MainTable->state() != db::DatasetState::Edit && MainTable->state() != db::DatasetState::Insert)
        return;
    // The order matters: what the controls hold goes into the row first, then the row is posted,
    // and only then are the posted changes applied and the pending ones cleared. Afterwards the
    // row is no longer being edited, so concluiGeracao has to open it again for the stamp.
    ui::DataSource::updateRecord(MainTable);
    MainTable->post();
    MainTable->applyUpdates();
    MainTable->commitUpdates();
}

// There are three outcomes: true when the path may be used, false after the message when it is
// blank, and an Abort when the user refuses to replace an existing file. Sintegra and GIA turn
// false into an Abort too, while geraDeclaracao just returns.
bool TF_ApuracaoIcmsIPIDetalhe::caminhoInformado(ui::Edit* caminho, const QString& texto) {
    if (!caminho->text().trimmed().isEmpty())
        return podeSubstituir(caminho);
    informa(texto);
    // The edit may sit on a tab that isn't showing, or be disabled; the message alone then tells
    // the user what is missing.
    if (caminho->isVisible() && caminho->isEnabled())
        caminho->setFocus(Qt::OtherFocusReason);
    return false;
}

// A path picked in the file dialog was confirmed there; a typed one that names an existing file is asked
// about here, with the picker's question, before the run replaces it. "Não" ends the action unchanged.
bool TF_ApuracaoIcmsIPIDetalhe::podeSubstituir(ui::Edit* caminho) {
    // The confirmation holds for one exact path. Pick "a.txt" and the texts match, so nothing is
    // asked; change it by hand to "b.txt" and they differ, so the question is put again. Without a
    // pick the property reads as an empty string, which can't match since callers pass non-blank
    // edits only.
    const QString arquivo = caminho->text().trimmed();
    if (arquivo == caminho->property(kCaminhoConfirmado).toString())
        return true;
    if (!PodeSobrescrever(arquivo))
        throw ui::Abort();
    return true;
}

// Gathers what the generators share from the current row, so call it after postaApuracao. The
// modal flag is not set here: GIA and geraDeclaracao set it on the copy they receive, and the EFD
// and PGVAT runs overwrite some fields with their own arguments.
ParametrosGeracao TF_ApuracaoIcmsIPIDetalhe::parametrosGeracao(const QString& caminhoArquivo) {
    ParametrosGeracao p;
    p.tela = this;
    p.codigoEmpresa = MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger();
    p.idApuracao = MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asInteger();
    p.geraBloco1010 = MainTable->fieldByName(QStringLiteral("GERA_BLOCO_1010_EFD_FISCAL")).asInteger();
    p.dataInicial = MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate();
    p.dataFinal = MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate();
    p.caminhoArquivo = caminhoArquivo;
    p.contaContabil = MainTable->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).value();
    // Comes from the list screen's company query, not from the row. Without that query the state
    // is an empty string, and the GIA run is then neither modal nor tied to a state.
    p.ufEmpresa = empresaDaLista(QStringLiteral("UF")).toString();
    return p;
}

QVariant TF_ApuracaoIcmsIPIDetalhe::empresaDaLista(const QString& coluna) const {
    // The detail screen depends here on a query owned by the list screen, which may not exist or
    // may be closed; each such case ends in an invalid QVariant that callers read as an empty
    // string.
    db::Query* empresa = F_ApuracaoIcmsIPI ? F_ApuracaoIcmsIPI->QryEmpresa : nullptr;
    if (!empresa || !empresa->isOpen() || empresa->isEmpty())
        return {};
    return empresa->fieldByName(coluna).value();
}

void TF_ApuracaoIcmsIPIDetalhe::concluiGeracao(const ResultadoGeracao& resultado, const QString& TipoArquivo,
                                               const QString& Caminho) {
    // Only a file this run put in place is stamped and kept: a run that failed, was closed without
    // generating or had no generator leaves the row as it was.
    if (!resultado.arquivoGerado)
        return;
    // postaApuracao has normally ended the editing by now, and the stamp fields can be set only in
    // a row being edited or inserted.
    if (MainTable->state() != db::DatasetState::Edit && MainTable->state() != db::DatasetState::Insert)
        MainTable->edit();
    // The word completes the column name: "EFD" gives USUARIO_GERACAO_EFD and DATA_GERACAO_EFD. It
    // therefore has to be the upper-case word of the columns, not the tab's name.
    MainTable->fieldByName(QStringLiteral("USUARIO_GERACAO_") + TipoArquivo).setAsString(BuscaUsuario());
    MainTable->fieldByName(QStringLiteral("DATA_GERACAO_") + TipoArquivo).setAsDateTime(BuscaDataServidor());
    // Up to this call the stamp exists only in the row in memory; GravaArquivoGerado saves it
    // together with the copy of the file.
    GravaArquivoGerado(MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asFloat(), Caminho,
                       TipoArquivo);
}

void TF_ApuracaoIcmsIPIDetalhe::GravaArquivoGerado(double IdApuracao, const QString& Caminho,
                                                   const QString& TipoArquivo) {
    // The generators write to the trimmed path.
    const QString caminho = Caminho.trimmed();
    // This check comes before the save, so with no file at the path neither the stamp nor a copy
    // is written by this call.
    if (!QFileInfo(caminho).isFile())
        throw ui::Abort();
    // DMA and DIME have no entry, so their column name stays empty and the save below writes their
    // stamp without a copy of the file.
    static const QHash<QString, QString> colunas{
        {QStringLiteral("EFD"), QStringLiteral("ARQUIVO_EFD_FISCAL")},
        {QStringLiteral("GIA"), QStringLiteral("ARQUIVO_GIA")},
        {QStringLiteral("SINTEGRA"), QStringLiteral("ARQUIVO_SINTEGRA")},
        {QStringLiteral("PGVAT"), QStringLiteral("ARQUIVO_PGVAT")}};
    const QString coluna = colunas.value(TipoArquivo);
    const QString versao = MainTable->fieldByName(QStringLiteral("VERSAO_EFD")).asString();
    // The account that GerenciarExportacaoEFD kept from the generator goes into the row before the
    // save, so the row and the update that stores the file carry the same value. With other
    // layouts the row keeps the account it had.
    if (TipoArquivo == QLatin1String("EFD") && contaDaGeracao &&
        (versao == QLatin1String("008") || versao == QLatin1String("009")))
        MainTable->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).setValue(*contaDaGeracao);

    TGravacao gravacao;
    gravacao.ContinuaEditando = true;
    QByteArray conteudo;
    if (!coluna.isEmpty()) {
        // The file is read whole into memory before the transaction begins, so a file that can't
        // be read throws with nothing saved.
        QFile arquivo(caminho);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw std::runtime_error(QStringLiteral("Não foi possível ler o arquivo gerado %1: %2")
                                         .arg(caminho, arquivo.errorString())
                                         .toStdString());
        conteudo = arquivo.readAll();
        // The copy is written in the save's transaction, so a stored file never lacks its stamp.
        gravacao.Complementa = [&] {
            // The lambda holds references to this method's locals, conteudo and coluna among them,
            // so it may run only inside the GravaEmTransacao call below.
            const db::Field& conta = MainTable->fieldByName(QStringLiteral("CODIGO_CONTA_CONTABIL"));
            // For EFD an account that isn't null is written, even 0; for the other kinds it must
            // also be above 0. An account of 0 thus gives 1 for EFD and 0 for GIA, where the
            // column keeps its value. A null account is not written for either.
            const bool gravaConta = (TipoArquivo == QLatin1String("EFD") && !conta.isNull()) ||
                                    (!conta.isNull() && conta.asFloat() > 0);
            db::Query grava(nullptr, QStringLiteral("Data_Base"));
            // A column name can't be bound as a parameter, so it is put into the text; it comes
            // from the fixed table above and never from user input.
            grava.sql().setText(QString::fromUtf8(Q_GravaArquivo).arg(coluna));
            grava.paramByName(QStringLiteral("ARQUIVO")).setAsBlob(conteudo);
            grava.paramByName(QStringLiteral("grava_conta")).setAsInteger(gravaConta ? 1 : 0);
            grava.paramByName(QStringLiteral("CODIGO_CONTA_CONTABIL")).setAsString(conta.asString());
            grava.paramByName(QStringLiteral("ID_APURACAO_ICMS")).setAsFloat(IdApuracao);
            grava.execSql();
        };
    }
    // Runs for each kind that gets here, with or without a column: without one, Complementa stays
    // unset and the row is saved alone.
    GravaEmTransacao(gravacao);
}

// Gives an empty string when no entity has the id, so callers can show the result without a test
// of their own.
QString TF_ApuracaoIcmsIPIDetalhe::ObterNomeEntidade(double idEntidade) {
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_NomeEntidade));
    q.paramByName(QStringLiteral("id_entidade")).setAsFloat(idEntidade);
    q.open();
    return q.isEmpty() ? QString() : q.fieldByName(QStringLiteral("NOME")).asString();
}

// ---------------------------------------------------------------- the buttons

void TF_ApuracaoIcmsIPIDetalhe::GerarArquivoClick(const QString& Arquivo) {
    // abaDe throws on an unknown name before the switch, so no default branch is needed; a new
    // TipoArquivo value needs its own case here.
    switch (abaDe(Arquivo).tipo) {
    case TipoArquivo::EFD:
        return SpeedButton10Click();
    case TipoArquivo::SINTEGRA:
        return SpeedButton12Click();
    case TipoArquivo::GIA:
        return b_GerarArquivoGIAClick();
    case TipoArquivo::DMA:
        return b_GerarArquivoDMAClick();
    case TipoArquivo::DIME:
        return b_GerarArquivoDIMEClick();
    case TipoArquivo::PGVAT:
        return b_GerarArquivoPGVATClick();
    case TipoArquivo::DIEF:
        return b_GerarArquivoDIEFClick();
    }
}

// The checks run before anything is changed: inconsistent notes, notes in contingency, closing,
// production orders, accountant's e-mail, then the replace question. Only after them is the row
// posted, the file generated and the result stamped.
void TF_ApuracaoIcmsIPIDetalhe::SpeedButton10Click() {
    // An account left from an earlier run on this screen must not reach this run's row, for
    // instance when this run ends before its generator is called.
    contaDaGeracao.reset();
    if (ExisteInconsistenciaFiscal(QStringLiteral("S"))) {
        informa(QStringLiteral(
            "Não é possível gerar o arquivo EFD. O período possui Notas \"Em Digitação\" e \"Em "
            "Processamento\" ! Favor verificar as notas com problema, apurar e tentar novamente!"));
        return;
    }
    // The question appears only when such notes exist, as the second operand isn't evaluated
    // otherwise. An answer other than Yes ends the action.
    if (ExisteNotaContingencia() &&
        ui::messageBox(
            ui::MessageKind::Confirmation,
            QStringLiteral(
                "Encontramos notas em Contingência no período não autorizadas! Deseja continuar? "),
            ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        throw ui::Abort();
    verificaFechada(QStringLiteral("EFD"));
    verificaOrdensProducao();
    const QString versao = MainTable->fieldByName(QStringLiteral("VERSAO_EFD")).asString();
    if (versao == QLatin1String("007"))
        verificaContador();
    // A blank path isn't stopped here. The run goes on to geraComEmpresaECaminho, which shows the
    // message and returns an empty result, so the row has been posted by then but gets no stamp.
    if (!EdtSalvarEmEFD->text().trimmed().isEmpty())
        podeSubstituir(EdtSalvarEmEFD);
    postaApuracao();
    const ResultadoGeracao resultado = GerenciarExportacaoEFD(
        MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asInteger(),
        MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(),
        MainTable->fieldByName(QStringLiteral("GERA_BLOCO_1010_EFD_FISCAL")).asInteger(),
        MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate(),
        MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate(), versao, EdtSalvarEmEFD->text());
    concluiGeracao(resultado, QStringLiteral("EFD"), EdtSalvarEmEFD->text());
}

void TF_ApuracaoIcmsIPIDetalhe::verificaOrdensProducao() {
    // The server's date decides, so a workstation with a wrong clock doesn't change which orders
    // count as late.
    const QDate hoje = BuscaDataServidor().date();
    // Both conditions are needed: the period has ended and GERA_BLOCO_K is 1. For a period ending
    // on the 31st, a run on the 31st itself skips the check and a run on the next day makes it.
    if (!(hoje > MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate() &&
          MainTable->fieldByName(QStringLiteral("GERA_BLOCO_K")).asInteger() == 1))
        return;
    db::Query ops(nullptr, QStringLiteral("Data_Base"));
    ops.setObjectName(QStringLiteral("Q_ValidaOps"));
    ops.sql().setText(QString::fromUtf8(Q_ValidaOps));
    ops.paramByName(QStringLiteral("data_inicial"))
        .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate());
    ops.paramByName(QStringLiteral("data_final"))
        .setAsDate(MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate());
    ops.paramByName(QStringLiteral("codigo_empresa"))
        .setAsFloat(MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asFloat());
    // The same day that opened the check is the limit for the orders. In a month of 31 days, an
    // order scheduled for the 28th on a line of 5 production days falls on the 2nd: a run on the
    // 2nd doesn't list it, a run on the 3rd does.
    ops.paramByName(QStringLiteral("data")).setAsDate(hoje);
    ops.open();
    QString lista;
    int quantas = 0;
    for (; !ops.eof(); ops.next()) {
        if (!lista.isEmpty())
            lista += QStringLiteral(", ");
        lista += ops.fieldByName(QStringLiteral("OP")).asString();
        // No more than ten orders are named, so the message stays bounded however many rows the
        // query finds.
        if (++quantas == 10) {
            lista += QStringLiteral(" e mais ...");
            break;
        }
    }
    // An empty list means no order is overdue, and the EFD run goes on.
    if (lista.isEmpty())
        return;
    ui::messageBox(
        ui::MessageKind::Error,
        QStringLiteral("Atenção! Para gerar o Arquivo EFD com a opção \"Gera Bloco K\" ativo é necessário "
                       "que as Ordens de Produção do Período da Apuração estejam Fechadas!") +
            QChar(13) + QStringLiteral(" OPs: ") + lista);
    throw ui::Abort();
}

void TF_ApuracaoIcmsIPIDetalhe::verificaContador() {
    const db::Field& escritorio = MainTable->fieldByName(QStringLiteral("ID_ENTIDADE_ESCRITORIO"));
    // The missing office and the missing e-mail are told apart because they are put right in
    // different places: the period's parameters here, the entity's own record below.
    if (escritorio.isNull()) {
        informa(QStringLiteral(
            "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador e por isso "
            "tem que ser preechido o campo \"Escritório Contabilidade\" na aba \"Parâmetros\"! "
            "Por favor, reabra a apuração e verifique! "));
        throw ui::Abort();
    }
    db::Query q(nullptr, QStringLiteral("Data_Base"));
    q.sql().setText(QString::fromUtf8(Q_EmailContador));
    q.paramByName(QStringLiteral("id_entidade")).setAsFloat(escritorio.asFloat());
    q.open();
    if (q.isEmpty() || q.fieldByName(QStringLiteral("E_MAIL")).isNull()) {
        informa(QStringLiteral(
            "Atenção! Na versão 007 do EFD é obrigatório informar o email do contador! Por favor, "
            "verifique o cadastro de entidade do contador informado nos Parâmetros! "));
        throw ui::Abort();
    }
}

ResultadoGeracao
TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoEFD(int idApuracaoIcms, int codigoEmpresa, int geraBloco1010,
                                                  const QDate& dataInicial, const QDate& dataFinal,
                                                  const QString& versaoEFD, const QString& caminhoArquivo) {
    // The shared values come from the row first, then the arguments replace the ones the caller
    // chose. The state, the account and the screen remain those of the row and the list.
    ParametrosGeracao p = parametrosGeracao(caminhoArquivo);
    p.idApuracao = idApuracaoIcms;
    p.codigoEmpresa = codigoEmpresa;
    p.geraBloco1010 = geraBloco1010;
    p.dataInicial = dataInicial;
    p.dataFinal = dataFinal;
    const ResultadoGeracao resultado = geraComEmpresaECaminho(TipoArquivo::EFD, versaoEFD, p);
    // The account chosen on the screens of layouts 008 and 009 goes with the file they produced.
    if (geracao::registroGeradores().gerador(TipoArquivo::EFD, versaoEFD) &&
        (versaoEFD == QLatin1String("008") || versaoEFD == QLatin1String("009")))
        contaDaGeracao = resultado.contaContabil;
    return resultado;
}

void TF_ApuracaoIcmsIPIDetalhe::SpeedButton12Click() {
    verificaFechada(QStringLiteral("SINTEGRA"));
    // Unlike geraDeclaracao, this button ends with an Abort on a blank path. The message has
    // already been shown by caminhoInformado.
    if (!caminhoInformado(EdtSalvarEmSintegra, TextoSemCaminho))
        throw ui::Abort();
    postaApuracao();
    ParametrosGeracao p = parametrosGeracao(EdtSalvarEmSintegra->text().trimmed());
    // The generator runs first, as its result is the argument. The edit's text goes on untrimmed
    // because GravaArquivoGerado trims it before looking for the file.
    concluiGeracao(executaGerador(TipoArquivo::SINTEGRA, QString(), p), QStringLiteral("SINTEGRA"),
                   EdtSalvarEmSintegra->text());
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoGIAClick() {
    verificaFechada(QStringLiteral("GIA"));
    if (!caminhoInformado(EdtSalvarEmGIA, TextoSemCaminho))
        throw ui::Abort();
    postaApuracao();
    ParametrosGeracao p = parametrosGeracao(EdtSalvarEmGIA->text().trimmed());
    // The Mato Grosso do Sul and Mato Grosso files are started on the generator's screen; every other state's
    // is written at once.
    p.modal = p.ufEmpresa == QLatin1String("MS") || p.ufEmpresa == QLatin1String("MT");
    // Only the value "0210" asks for a generator of its own; other values, or no company in the
    // list, use the one registered with an empty code.
    const QString layout = empresaDaLista(QStringLiteral("VERSAO_PREF")).toString() == QLatin1String("0210")
                               ? QStringLiteral("0210")
                               : QString();
    concluiGeracao(executaGerador(TipoArquivo::GIA, layout, p), QStringLiteral("GIA"),
                   EdtSalvarEmGIA->text());
}

// The common path of DMA, DIME and DIEF: closed period, path, post, generate, stamp. The modal
// flag is passed through to the generator; the DMA button gives false, the other two true.
void TF_ApuracaoIcmsIPIDetalhe::geraDeclaracao(TipoArquivo tipo, ui::Edit* caminho, bool modal) {
    // One word serves both as the file's name in the closing message and as the suffix of the
    // stamp columns, so the two can't drift apart.
    const QString palavra = geracao::palavraTipo(tipo);
    verificaFechada(palavra);
    if (!caminhoInformado(caminho, TextoSemArquivo))
        return;
    postaApuracao();
    ParametrosGeracao p = parametrosGeracao(caminho->text());
    p.modal = modal;
    const ResultadoGeracao resultado = executaGerador(tipo, QString(), p);
    // The DIEF generator stamps the row and keeps its file itself.
    if (tipo != TipoArquivo::DIEF)
        concluiGeracao(resultado, palavra, caminho->text());
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDMAClick() {
    geraDeclaracao(TipoArquivo::DMA, EdtSalvarEmDma, false);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDIMEClick() {
    geraDeclaracao(TipoArquivo::DIME, EdtSalvarEmDIME, true);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoDIEFClick() {
    geraDeclaracao(TipoArquivo::DIEF, edtSalvarEmDIEF, true);
}

void TF_ApuracaoIcmsIPIDetalhe::b_GerarArquivoPGVATClick() {
    verificaFechada(QStringLiteral("PGVAT"));
    // As with EFD, a blank path passes here and is reported by geraComEmpresaECaminho after the
    // row is posted.
    if (!EdtSalvarEmPGVAT->text().trimmed().isEmpty())
        podeSubstituir(EdtSalvarEmPGVAT);
    postaApuracao();
    const ResultadoGeracao resultado = GerenciarExportacaoPGVAT(
        MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS")).asInteger(),
        MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).asInteger(),
        MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate(),
        MainTable->fieldByName(QStringLiteral("DATA_FINAL")).asDate(),
        MainTable->fieldByName(QStringLiteral("VERSAO_PGVAT")).asString(), EdtSalvarEmPGVAT->text());
    concluiGeracao(resultado, QStringLiteral("PGVAT"), EdtSalvarEmPGVAT->text());
}

// The argument named versaoEFD carries the row's VERSAO_PGVAT and selects the PGVAT generator.
// Unlike the EFD run, this one doesn't keep the account from the result in contaDaGeracao.
ResultadoGeracao TF_ApuracaoIcmsIPIDetalhe::GerenciarExportacaoPGVAT(int idApuracaoIcms, int codigoEmpresa,
                                                                     const QDate& dataInicial,
                                                                     const QDate& dataFinal,
                                                                     const QString& versaoEFD,
                                                                     const QString& caminhoArquivo) {
    ParametrosGeracao p = parametrosGeracao(caminhoArquivo);
    p.idApuracao = idApuracaoIcms;
    p.codigoEmpresa = codigoEmpresa;
    p.dataInicial = dataInicial;
    p.dataFinal = dataFinal;
    return geraComEmpresaECaminho(TipoArquivo::PGVAT, versaoEFD, p);
}

// ---------------------------------------------------------------- path pickers

void TF_ApuracaoIcmsIPIDetalhe::DiretorioClick(const QString& Arquivo) {
    // Looked up first, so an unknown name throws before a dialog opens, and caminhoDe below is
    // asked for a known tab.
    const AbaArquivo& aba = abaDe(Arquivo);
    const QDate inicio = MainTable->fieldByName(QStringLiteral("DATA_INICIAL")).asDate();
    SaveDialog1->setDirectory(QDir::homePath());
    SaveDialog1->selectFile(nomeProposto(aba.arquivoProposto, inicio));
    if (ui::showModal(SaveDialog1) != ui::ModalResult::Ok || SaveDialog1->selectedFiles().isEmpty())
        return;
    const QString escolhido = SaveDialog1->selectedFiles().constFirst();
    // A refusal leaves both the edit's text and the path confirmed earlier as they were.
    if (!PodeSobrescrever(escolhido))
        return;
    ui::Edit* caminho = caminhoDe(Arquivo);
    caminho->setText(escolhido);
    // Set together with the text, so that podeSubstituir finds them equal and doesn't repeat the
    // question just answered.
    caminho->setProperty(kCaminhoConfirmado, escolhido);
}

// The tab's own name as the stem, then the company's CNPJ (digits) and the period (year and month), so that
// the files of two companies or two years never propose the same name.
QString TF_ApuracaoIcmsIPIDetalhe::nomeProposto(const char* arquivoProposto, const QDate& inicio) const {
    // For "EFD-%1.txt", a period starting in March 2024 and a company whose digits are 123, the
    // name goes from "EFD-03.txt" to "EFD-03", then "EFD-03_123", and ends as
    // "EFD-03_123_202403.txt".
    QString nome = QString::fromLatin1(arquivoProposto)
                       .replace(QStringLiteral("%1"), inicio.toString(QStringLiteral("MM")));
    const int ponto = nome.lastIndexOf(QLatin1Char('.'));
    const QString extensao = nome.mid(ponto);
    nome.truncate(ponto);
    // Dots, slashes and dashes are taken out, since a slash would be read as a folder separator in
    // the proposed name.
    const QString cnpj = BuscaValorCampo(QStringLiteral("KORVA_FIS.EMPRESA"), QStringLiteral("CGC"),
                                         QStringLiteral("CODIGO_EMPRESA"), QString(),
                                         MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value())
                             .toString()
                             .remove(QRegularExpression(QStringLiteral("[^0-9]")));
    // Without digits the part is left out along with its underscore: "DIME.txt" becomes
    // "DIME_202403.txt", not a name with two underscores in a row.
    if (!cnpj.isEmpty())
        nome += QLatin1Char('_') + cnpj;
    return nome + QLatin1Char('_') + inicio.toString(QStringLiteral("yyyyMM")) + extensao;
}
