#pragma once

#include "assessment/ResumoApuracao.h"
#include "assessment/U_ApuracaoIcmsIPIDetalhe.h"
#include "efd/CatalogoEFD.h"
#include "efd/TelaEmpresasEFD.h"
#include "efd/U_ExportacaoEFD312.h"
#include "platform/db/Database.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Choices.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/assessment/AssessmentFixture.h"
#include "tests/common/LeArquivo.h"
#include "tests/common/PgHelpers.h"
#include "tests/common/TestDatabase.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TextosMostrados.h"
#include "tests/efd/VerificadorEFD.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// The layout 017 screen running another catalogue (a test's variant of 017). The inconsistency report after
// the file (its question) is left out unless a test asks for it (tests/efd/relatorio_test.cpp tests it).
class TelaComLeiaute : public TF_ExportacaoEFD312 {
public:
    using TF_ExportacaoEFD312::TF_ExportacaoEFD312;
    const efd::Leiaute* outro = nullptr;
    bool comRelatorio = false;
    const efd::Leiaute& leiaute() const override { return outro ? *outro : TF_ExportacaoEFD312::leiaute(); }

protected:
    void aposArquivo() override {
        if (comRelatorio)
            TF_ExportacaoEFD312::aposArquivo();
    }
};

// Block H chosen with a base date and a valuation (1: weighted average cost); the editor's stored rows when
// `armazenado`.
inline std::function<void(TF_ExportacaoEFD312&)> comInventario(const QDate& base, bool armazenado = false,
                                                                int custo = 1) {
    return [=](TF_ExportacaoEFD312& tela) {
        tela.CheckBox2->setChecked(true);
        tela.cxdDataBase->setDate(base);
        tela.cxRadioGroup2ValorUnitario->setItemIndex(custo);
        tela.chkRegistroH010->setChecked(armazenado);
        tela.cxRadioGroup3->setItemIndex(armazenado ? 1 : 0);
    };
}

// Leaves an edit as the focus moving on would: its exit handler runs and its refusal (Abort) is caught.
inline bool sai(QWidget* w) {
    try {
        return ui::exitAwareOf(w)->leave();
    } catch (const ui::Abort&) {
        return false;
    }
}

// Clicks an item of a radio group, as the user does.
inline void escolhe(ui::RadioGroup* grupo, int item) {
    grupo->findChildren<QRadioButton*>().at(item)->click();
}

// The inventory editor's processing with the inclusion option, the question answered Yes; false when it
// failed.
inline bool processa(TF_ExportacaoEFD& t, int opcao) {
    escolhe(t.cxRadioGroup3, opcao);
    ui::TestScript script;
    script.answer(ui::ModalResult::Yes);
    try {
        t.SpeedButton1Click(t.SpeedButton1);
    } catch (...) {
        return false;
    }
    return true;
}

// The lines of a record in a file's lines.
inline QStringList doRegistro(const QStringList& linhas, const QString& codigo) {
    QStringList r;
    for (const QString& l : linhas)
        if (l.startsWith(QLatin1Char('|') + codigo + QLatin1Char('|')))
            r << l;
    return r;
}

// The lines of `a` that `b` lacks, as multisets.
inline QStringList menos(const QStringList& a, const QStringList& b) {
    QMap<QString, int> resto;
    for (const QString& l : b)
        ++resto[l];
    QStringList r;
    for (const QString& l : a)
        if (resto.value(l) > 0)
            --resto[l];
        else
            r << l;
    return r;
}

// The line cut to the field count its record has in `l` (an older layout writes fewer fields).
inline QString cortada(const efd::Leiaute& l, const QString& linha) {
    const efd::Registro* r = l.registro(linha.section(QLatin1Char('|'), 1, 1));
    if (r && r->campos > 0 && linha.count(QLatin1Char('|')) - 1 > r->campos)
        return linha.section(QLatin1Char('|'), 0, r->campos) + QLatin1Char('|');
    return linha;
}

// A line matches an expected line whose "..." stand for any text.
inline bool casa(const QString& l, const QString& esperada) {
    const QStringList partes = esperada.split(QLatin1String("..."));
    if (partes.size() == 1)
        return l == esperada;
    if (!l.startsWith(partes.first()) || !l.endsWith(partes.last()) ||
        l.size() < partes.first().size() + partes.last().size())
        return false;
    qsizetype pos = partes.first().size();
    for (qsizetype i = 1; i + 1 < partes.size(); ++i) {
        pos = l.indexOf(partes[i], pos);
        if (pos < 0)
            return false;
        pos += partes[i].size();
    }
    return pos <= l.size() - partes.last().size();
}

// A fresh ERP database with the demo company adopted as "Data_Base" (AssessmentTest), a folder for the
// files, and the layout 017 screen run for a period of company 1.
class EfdTest : public AssessmentTest {
protected:
    QTemporaryDir pasta;

    QString caminho(const QString& nome = QStringLiteral("efd.txt")) const { return pasta.filePath(nome); }

    static QStringList linhas(const QByteArray& arquivo) {
        QStringList l = QString::fromLatin1(arquivo).split(QStringLiteral("\r\n"));
        if (!l.isEmpty() && l.last().isEmpty())
            l.removeLast();
        return l;
    }

    // A run of a locked screen of layouts 002 to 004: its generate button's work, every box answered OK.
    struct ExecucaoTela {
        bool gerado = false;
        bool abortou = false;
        bool falhou = false;
        QStringList mensagens;
        QList<ui::MessageKind> tipos;
        QStringList linhas;
    };
    static ExecucaoTela executaTela(efd::TelaEmpresasEFD& t) {
        ExecucaoTela r;
        ui::TestScript script;
        for (int i = 0; i < 3; ++i)
            script.answer(ui::ModalResult::Ok);
        try {
            t.B_ImprimeClick(nullptr);
        } catch (const ui::Abort&) {
            r.abortou = true;
        } catch (...) {
            r.falhou = true;
        }
        r.mensagens = textosMostrados(script);
        for (const ui::TestScript::Shown& m : script.shown())
            r.tipos << m.kind;
        r.gerado = t.arquivoGerado();
        r.linhas = linhas(le(t.v_caminhoArquivo));
        return r;
    }

    // A period of company 1 (a month without documents unless the demo has them).
    int periodo(const QDate& inicio) {
        const int id = valor(QStringLiteral("SELECT COALESCE(max(id_apuracao_icms), 0) + 1 FROM korva_fis.apuracao_icms"))
                           .toInt();
        sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial,"
                           " data_final, ano, mes, atividade_preponderante, nome_contador, cpf_contador, crc_contador,"
                           " id_entidade_escritorio) SELECT %1, 1, 'P', DATE '%2', DATE '%3', %4, %5, 0,"
                           " nome_contador, cpf_contador, crc_contador, id_entidade_escritorio"
                           " FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = 1")
                .arg(id)
                .arg(inicio.toString(Qt::ISODate), inicio.addMonths(1).addDays(-1).toString(Qt::ISODate))
                .arg(inicio.year())
                .arg(inicio.month()));
        return id;
    }

    // The period's own-tax figures as the closing stores them from the detail screen's summary
    // (KORVA_FIS.APURACAO_ICMS's copy of QryResumo), without closing it: E110 declares what the books and the
    // entries give, as in a file of a closed period.
    void apura(int id) {
        db::Query resumo(nullptr, QStringLiteral("Data_Base"));
        resumo.sql().setText(QString::fromUtf8(resumo_apuracao::QryResumo));
        db::Query periodo(nullptr, QStringLiteral("Data_Base"));
        periodo.sql().setText(QStringLiteral("SELECT codigo_empresa, data_inicial, data_final FROM "
                                             "korva_fis.apuracao_icms WHERE id_apuracao_icms = :id"));
        periodo.paramByName(QStringLiteral("id")).setAsInteger(id);
        periodo.open();
        resumo.paramByName(QStringLiteral("CODIGO_EMPRESA")).setAsFloat(periodo.fieldByName(QStringLiteral("codigo_empresa")).asFloat());
        resumo.paramByName(QStringLiteral("ID_APURACAO")).setAsFloat(id);
        resumo.paramByName(QStringLiteral("DATA_INICIAL")).setAsDate(periodo.fieldByName(QStringLiteral("data_inicial")).asDate());
        resumo.paramByName(QStringLiteral("DATA_FINAL")).setAsDate(periodo.fieldByName(QStringLiteral("data_final")).asDate());
        resumo.open();
        QStringList colunas;
        for (const auto& [coluna, origem] : resumo_apuracao::CopiaResumoIcms)
            colunas << QStringLiteral("%1 = %2").arg(QLatin1String(coluna))
                           .arg(resumo.fieldByName(QLatin1String(origem)).asFloat(), 0, 'f', 2);
        // With the payment data the closing requires of ICMS to pay, where the period has none.
        colunas << QStringLiteral("codigo_receita_efd = COALESCE(codigo_receita_efd, '046-2')")
                << QStringLiteral("data_vencimento_recolher = COALESCE(data_vencimento_recolher, data_final + 20)")
                << QStringLiteral("id_tabela_obrigacao_icms = COALESCE(id_tabela_obrigacao_icms, 1)");
        sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET %1 WHERE id_apuracao_icms = %2")
                .arg(colunas.join(QStringLiteral(", ")))
                .arg(id));
    }
    // gera() stores the period's figures first (apura); a test of the mapping of typed figures turns it off.
    bool apuraAntes = true;

    struct Resultado {
        bool gerado = false;
        bool lancou = false;
        QStringList mensagens;
        QByteArray arquivo;
        QHash<QString, int> contadores;
    };

    // Runs the generate button of a new layout 017 screen for the period (id) of its company; every box
    // answered OK. `prepara` sets the screen's choices before the run.
    Resultado gera(int id, const QString& path, bool porPai = false, const efd::Leiaute* leiaute = nullptr,
                   int caixas = 2, const std::function<void(TF_ExportacaoEFD312&)>& prepara = {}) {
        const QString dados =
            valor(QStringLiteral("SELECT concat(data_inicial, ' ', data_final, ' ', codigo_empresa) "
                                 "FROM korva_fis.apuracao_icms WHERE id_apuracao_icms = %1")
                      .arg(id));
        const QDate inicio = QDate::fromString(dados.section(QLatin1Char(' '), 0, 0), Qt::ISODate);
        const QDate fim = QDate::fromString(dados.section(QLatin1Char(' '), 1, 1), Qt::ISODate);
        const int empresa = dados.section(QLatin1Char(' '), 2, 2).toInt();
        if (apuraAntes)
            apura(id);
        Resultado r;
        TelaComLeiaute tela(nullptr, empresa, id, 0, inicio, fim, path, QVariant());
        tela.outro = leiaute;
        tela.buscaPorPai = porPai;
        if (prepara)
            prepara(tela);
        {
            ui::TestScript script;
            for (int i = 0; i < caixas; ++i)
                script.answer(ui::ModalResult::Ok);
            try {
                tela.B_ImprimeClick(nullptr);
            } catch (...) {
                r.lancou = true;
            }
            for (const ui::TestScript::Shown& s : script.shown())
                r.mensagens << s.text;
        }
        r.gerado = tela.arquivoGerado();
        r.contadores = tela.v_Registro;
        r.arquivo = le(path);
        return r;
    }
};
