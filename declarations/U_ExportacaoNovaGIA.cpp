#include "declarations/U_ExportacaoNovaGIA.h"

#include "declarations/ExecucaoDeclaracao.h"
#include "declarations/U_ExportacaoNovaGIASql.h"
#include "platform/db/FormatSettings.h"
#include "platform/db/Query.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Buttons.h"
#include "platform/ui/MessageBox.h"
#include "routines/ArquivoTexto.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <stdexcept>

const QStringList TF_ExportacaoNovaGIA::CodigosRessarcimento = {
    QStringLiteral("00218"), QStringLiteral("00219"), QStringLiteral("00704"), QStringLiteral("00705"),
    QStringLiteral("00706"), QStringLiteral("00707"), QStringLiteral("00729"), QStringLiteral("00730"),
    QStringLiteral("00220"), QStringLiteral("00221"), QStringLiteral("00740"), QStringLiteral("00741"),
    QStringLiteral("00223"), QStringLiteral("00744"), QStringLiteral("00745")};

namespace {

using declaracoes::LeiauteRegistro;

// The widths of the query fields of each record; the counts the run appends are checked by their format.
const LeiauteRegistro CR01{QStringLiteral("CR 01"), {2, 2, 8, 6, 4, 4, 4}};
const LeiauteRegistro CR05{QStringLiteral("CR 05"),
                           {2, 12, 14, 7, 2, 6, 6, 2, 1, 1, 15, 15, 14, 1, 15, 32, 4, 4, 4, 4, 4}};
const LeiauteRegistro CR10{QStringLiteral("CR 10"), {2, 6, 15, 15, 15, 15, 15, 15, 15, 15, 15}};
const LeiauteRegistro CR14{QStringLiteral("CR 14"), {2, 2, 15, 15, 15, 15, 15, 15, 15, 15, 15}};
const LeiauteRegistro CR18{QStringLiteral("CR 18"), {2, 6, 8, 15, 14, 5}};
const LeiauteRegistro CR20{QStringLiteral("CR 20"), {2, 5, 15, 1, 100, 300, 4, 4, 4, 4}};
const LeiauteRegistro CR30{QStringLiteral("CR 30"), {2, 2, 5, 15}};
const LeiauteRegistro CR31{QStringLiteral("CR 31"), {2, 15}};

QString texto(const db::Query* q, const char* coluna) {
    return db::valueToText(q->fieldByName(QLatin1String(coluna)).value());
}

QString contagem4(qsizetype n) {
    return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
}

// A CR 14 row of the period, kept until its CR 10 line is written.
struct LinhaInterestadual {
    QString texto;
    QString benef;
    QString uf;
};

} // namespace

TF_ExportacaoNovaGIA::TF_ExportacaoNovaGIA(QWidget* parent) : TF_Print_Form5(parent) {
    setObjectName(QStringLiteral("F_ExportacaoNovaGIA"));
    B_Visualiza->setVisible(false);

    Q_Empresa = novaQuery(this, "Q_Empresa", novagia_sql::Q_Empresa);
    Q_RegistroMestre = novaQuery(this, "Q_RegistroMestre", novagia_sql::Q_RegistroMestre);
    Q_CabecalhoDocumentoFiscal = novaQuery(this, "Q_CabecalhoDocumentoFiscal", novagia_sql::Q_CabecalhoDocumentoFiscal);
    Q_CFOP = novaQuery(this, "Q_CFOP", novagia_sql::Q_CFOP);
    Q_DetalhesInterestaduais = novaQuery(this, "Q_DetalhesInterestaduais", novagia_sql::Q_DetalhesInterestaduais);
    Q_CR18 = novaQuery(this, "Q_CR18", novagia_sql::Q_CR18);
    Q_Ocorrencias = novaQuery(this, "Q_Ocorrencias", novagia_sql::Q_Ocorrencias);
    Q_Ressarcimento = novaQuery(this, "Q_Ressarcimento", novagia_sql::Q_Ressarcimento);
    Q_DipamB = novaQuery(this, "Q_DipamB", novagia_sql::Q_DipamB);
    Q_CR31 = novaQuery(this, "Q_CR31", novagia_sql::Q_CR31);

    TF_ExportacaoNovaGIA::retranslateUi();
}

TF_ExportacaoNovaGIA::~TF_ExportacaoNovaGIA() = default;

void TF_ExportacaoNovaGIA::retranslateUi() {
    TF_Print_Form5::retranslateUi();
    setWindowTitle(tr("Gera arquivo GIA"));
    B_Imprime->setText(tr("&Gerar Arquivo"));
    B_Imprime->setToolTip(tr("Gerar o arquivo GIA"));
}

void TF_ExportacaoNovaGIA::geraSemTela() {
    B_VisualizaClick(this);
}

void TF_ExportacaoNovaGIA::B_ImprimeClick(QObject* Sender) {
    B_VisualizaClick(Sender);
}

// Opens a query with the company and the period, each where the statement names it.
void TF_ExportacaoNovaGIA::abre(db::Query* q) {
    defineEmpresaEPeriodo(q);
    q->open();
}

void TF_ExportacaoNovaGIA::B_VisualizaClick(QObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);

    QString uf;
    declaracoes::ExecucaoDeclaracao execucao(v_arquivo, {CodigoPagina::Windows1252, true});
    execucao.defineVerificacao([&] {
        abre(Q_Empresa);
        if (Q_Empresa->isEmpty()) {
            ui::messageBox(ui::MessageKind::Warning,
                           QStringLiteral("Empresa não permitida para o usuário. Por favor, verifique!"));
            throw ui::Abort();
        }
        uf = Q_Empresa->fieldByName(QStringLiteral("uf")).asString().trimmed().toUpper();
        if (uf == QLatin1String("MS") || uf == QLatin1String("MT")) {
            ui::messageBox(ui::MessageKind::Warning,
                           QStringLiteral("A GIA de %1 ainda não é gerada por esta tela. Por favor, verifique!")
                               .arg(uf));
            throw ui::Abort();
        }
    });
    // Any failure while the file is written: the wrapper's text, two carriage returns and the reason.
    execucao.defineFalha([](std::exception_ptr erro) {
        try {
            std::rethrow_exception(erro);
        } catch (const std::exception& e) {
            throw std::runtime_error(
                (QStringLiteral("Erro na geração do arquivo!!!\r\r") + QString::fromUtf8(e.what())).toStdString());
        }
    });
    executa(execucao, [&](ArquivoTexto& arquivo) { gravaArquivoRegistros(arquivo); });
}

void TF_ExportacaoNovaGIA::gravaArquivoRegistros(ArquivoTexto& arquivo) {
    for (db::Query* q : {Q_RegistroMestre, Q_CR31, Q_CFOP, Q_Ocorrencias, Q_DipamB, Q_DetalhesInterestaduais,
                         Q_CR18, Q_Ressarcimento})
        abre(q);

    // The child rows of the period, by their parent's key.
    QHash<QString, QStringList> cr18;
    for (Q_CR18->first(); !Q_CR18->eof(); Q_CR18->next()) {
        const QString chave = texto(Q_CR18, "CFOP") + u'|' + texto(Q_CR18, "CODIGO_UF");
        cr18[chave] << declaracoes::TextoLinhaFixa(*Q_CR18, CR18, chave);
    }
    QHash<QString, QList<LinhaInterestadual>> cr14;
    for (Q_DetalhesInterestaduais->first(); !Q_DetalhesInterestaduais->eof(); Q_DetalhesInterestaduais->next()) {
        const QString cfop = texto(Q_DetalhesInterestaduais, "CFOP");
        const QString uf = texto(Q_DetalhesInterestaduais, "CODIGO_UF");
        cr14[cfop] << LinhaInterestadual{
            declaracoes::TextoLinhaFixa(*Q_DetalhesInterestaduais, CR14, cfop + QStringLiteral(" UF ") + uf),
            texto(Q_DetalhesInterestaduais, "BENEF"), uf};
    }
    QHash<QString, QStringList> ressarcimentos;
    for (Q_Ressarcimento->first(); !Q_Ressarcimento->eof(); Q_Ressarcimento->next())
        ressarcimentos[texto(Q_Ressarcimento, "ID_APURACAO_ICMS_ITEM")]
            << texto(Q_Ressarcimento, "TIPO_TABELA") + texto(Q_Ressarcimento, "IDENTIFICACAO") +
                   texto(Q_Ressarcimento, "VALOR");

    // CR 01 and CR 05 with the counts of the lines that follow.
    for (Q_RegistroMestre->first(); !Q_RegistroMestre->eof(); Q_RegistroMestre->next())
        declaracoes::GravarLinhaFixa(*Q_RegistroMestre, arquivo, CR01, QStringLiteral("empresa %1").arg(v_empresa));
    const auto primeira = [](db::Query* q, const char* coluna) {
        if (q->isEmpty())
            return 0;
        q->first();
        return q->fieldByName(QLatin1String(coluna)).asInteger();
    };
    Q_CabecalhoDocumentoFiscal->close();
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_CFOP")).setAsInteger(Q_CFOP->recordCount());
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_OCORRENCIAS"))
        .setAsInteger(primeira(Q_Ocorrencias, "QUANTIDADE_LINHAS"));
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_DIPAM")).setAsInteger(Q_DipamB->recordCount());
    Q_CabecalhoDocumentoFiscal->paramByName(QStringLiteral("QTD_CR31"))
        .setAsInteger(primeira(Q_CR31, "QUANTIDADE_REGISTRO"));
    abre(Q_CabecalhoDocumentoFiscal);
    for (Q_CabecalhoDocumentoFiscal->first(); !Q_CabecalhoDocumentoFiscal->eof(); Q_CabecalhoDocumentoFiscal->next())
        declaracoes::GravarLinhaFixa(*Q_CabecalhoDocumentoFiscal, arquivo, CR05,
                                     QStringLiteral("empresa %1").arg(v_empresa));

    // CR 10 per CFOP, each followed by its CR 14 lines and each of those by its CR 18 lines.
    for (Q_CFOP->first(); !Q_CFOP->eof(); Q_CFOP->next()) {
        const QString cfop = texto(Q_CFOP, "CFOP");
        const QList<LinhaInterestadual> detalhes = cr14.value(cfop);
        arquivo.writeLine(declaracoes::TextoLinhaFixa(*Q_CFOP, CR10, cfop) + contagem4(detalhes.size()));
        for (const LinhaInterestadual& d : detalhes) {
            QStringList zfm;
            QString flag = d.benef;
            if (d.benef == QLatin1String("BENEF")) {
                zfm = cr18.value(cfop + u'|' + d.uf);
                flag = zfm.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
            }
            arquivo.writeLine(d.texto + flag + contagem4(zfm.size()));
            for (const QString& l : zfm)
                arquivo.writeLine(l);
        }
    }

    // CR 20 per item, the reimbursement codes followed by their CR 25 to CR 28 lines.
    v_codigo_subitem.clear();
    for (Q_Ocorrencias->first(); !Q_Ocorrencias->eof(); Q_Ocorrencias->next()) {
        const QString item = texto(Q_Ocorrencias, "ID_APURACAO_ICMS_ITEM");
        declaracoes::GravarLinhaFixa(*Q_Ocorrencias, arquivo, CR20, QStringLiteral("item %1").arg(item));
        v_codigo_subitem = texto(Q_Ocorrencias, "CODIGO_SUBITEM");
        if (CodigosRessarcimento.contains(v_codigo_subitem))
            for (const QString& l : ressarcimentos.value(item))
                arquivo.writeLine(l);
    }

    // CR 30; a city without its GIA municipality code stops the run naming the city.
    for (Q_DipamB->first(); !Q_DipamB->eof(); Q_DipamB->next()) {
        if (!Q_DipamB->fieldByName(QStringLiteral("CIDADE")).isNull() &&
            Q_DipamB->fieldByName(QStringLiteral("MUNICIPIO")).isNull()) {
            const QString mensagem = QStringLiteral("Código GIA não cadastrado para a cidade (%1).")
                                         .arg(texto(Q_DipamB, "CIDADE"));
            ui::messageBox(ui::MessageKind::Information, mensagem);
            throw std::runtime_error(mensagem.toStdString());
        }
        declaracoes::GravarLinhaFixa(*Q_DipamB, arquivo, CR30,
                                     texto(Q_DipamB, "COD_DIP") + u' ' + texto(Q_DipamB, "CIDADE"));
    }

    for (Q_CR31->first(); !Q_CR31->eof(); Q_CR31->next())
        declaracoes::GravarLinhaFixa(*Q_CR31, arquivo, CR31, texto(Q_CR31, "RE"));
}
