#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QString>

class ArquivoTexto;

namespace db {
class Query;
}

// "DMA": the monthly ICMS declaration of Bahia for a closed period, records 00 to 22 and the closing 99. The
// period's file button writes it at once, without showing the screen. Every record is one query that returns
// its fields formatted; the run writes each row's fields one after another, checked against the layout's
// widths. The year and month are those of the period's first day.
class TF_ExportacaoDMA : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoDMA(QWidget* AOwner = nullptr);
    // The period's company, its period row, the period's first and last day (the last one is not used) and the
    // file's path (trimmed).
    TF_ExportacaoDMA(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                     const QDate& dataFinal, const QString& caminhoArquivo);
    ~TF_ExportacaoDMA() override;

    // The period row (ID_APURACAO_ICMS); company, first day and path are the base's v_empresa, v_data_inicial
    // and v_arquivo.
    int v_idApuracaoIcms = 0;
    int v_Ano() const { return v_data_inicial.year(); }
    int v_Mes() const { return v_data_inicial.month(); }

    db::Query* Q_Empresa;
    db::Query* Q_Tipo00;
    db::Query* Q_Tipo01;
    db::Query* Q_Tipo08;
    db::Query* Q_Tipo09;
    db::Query* Q_Tipo10;
    db::Query* Q_Tipo11;
    db::Query* Q_Tipo13;
    db::Query* Q_Tipo14;
    db::Query* Q_Tipo15;
    db::Query* Q_Tipo16;
    db::Query* Q_Tipo17;
    db::Query* Q_Tipo21;
    db::Query* Q_Tipo22;

    void recebeParametros(const geracao::ParametrosGeracao& parametros) override;
    void geraSemTela() override;

    // Writes the file; a failure passes on to the caller.
    void GerarArquivo();
    // The generate button runs GerarArquivo.
    void B_VisualizaClick(QObject* Sender) override;

protected:
    void retranslateUi() override;

private:
    void abre(db::Query* q);
    void verifica();
    void gravaArquivo(ArquivoTexto& arquivo);

    QString cnae_;
    QString inspetoria_;
    QString municipioIbge_;
    QString municipioSubstituto_;
};
