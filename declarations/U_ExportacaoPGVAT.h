#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QHash>
#include <QString>

class ArquivoTexto;

namespace db {
class Query;
}
namespace report {
class Report;
}
namespace ui {
class RadioGroup;
}

// "PGVAT Versão 1.0.0.2": the credit file "PRODCRED" of a closed period, "|"-separated records in blocks 0
// (company, participants, goods), 5 (entry and exit documents with their items, the period's credits) and 9
// (line counts). The user chooses the file's purpose (original or substitute) and generates; afterwards the
// screen offers the refused state registrations as a report.
class TF_ExportacaoPGVAT : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoPGVAT(QWidget* AOwner = nullptr);
    TF_ExportacaoPGVAT(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                       const QDate& dataFinal, const QString& caminhoArquivo);
    ~TF_ExportacaoPGVAT() override;

    // The period row; company, dates and path are the base's v_empresa, v_data_inicial, v_data_final and
    // v_arquivo.
    int v_idApuracaoIcms = 0;
    // The registration chosen for the participant last prepared.
    QString v_inscricao_estadual;

    // Lines written per record code by the last run.
    int contador(const QString& registro) const { return contadores_.value(registro); }

    ui::RadioGroup* cxRadioGroup1;

    db::Query* Q_Empresa;
    db::Query* Q_Registro0000;
    db::Query* Q_Registro0001;
    db::Query* Q_DeleteTable0150;
    db::Query* Q_Inscricao_0150;
    db::Query* Q_Incluir_Inscricao_0150;
    db::Query* Q_Registro0150;
    db::Query* Q_Registro0300;
    db::Query* Q_Registro5001;
    db::Query* Q_Registro5200;
    db::Query* Q_Registro5220;
    db::Query* Q_Registro5400;
    db::Query* Q_Registro5440;
    db::Query* Q_Registro5800;
    db::Query* Q_Registro9900;
    db::Query* Q_Inscricao;
    report::Report* RB_Inscricao;

    void recebeParametros(const geracao::ParametrosGeracao& parametros) override;
    void geraSemTela() override;

    // The run of the generate button.
    void B_ImprimeClick(QObject* Sender) override;

protected:
    void retranslateUi() override;

private:
    struct Execucao;

    void abre(db::Query* q);
    void verifica();
    void gravaArquivo(ArquivoTexto& arquivo, Execucao& e);
    void preparaParticipantes();
    void grava(ArquivoTexto& arquivo, Execucao& e, db::Query* q, const QString& registro, int colunas);
    void gravaTotal(ArquivoTexto& arquivo, Execucao& e, const QString& registro, int valor);
    void registraContagem(const QString& registro, int quantidade);
    void ofereceRelatorio();

    QHash<QString, int> contadores_;
};
