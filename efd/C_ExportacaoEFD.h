#pragma once

#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class QGroupBox;
class QLabel;

namespace db {
class Query;
}
namespace ui {
class CheckBox;
class DateEdit;
class Edit;
class RadioGroup;
class SpeedButton;
} // namespace ui

namespace efd {
class Leiaute;
}

// The base of the EFD ICMS/IPI generator screens (layouts 015, 016 and 017): the run parameters, the
// controls the run reads, the price-table resolver and the run itself. A layout's screen gives its caption
// and its catalogue (leiaute()); the engine (efd/ExecucaoEFD.h) writes the file.
//
// The run (B_ImprimeClick) writes into a temporary file beside the path and works in one transaction of its
// own when none is open. Only when every line was written does it commit the transaction and put the file
// in place, replacing an older one; then arquivoGerado() is true. A failure rolls back, abandons the
// temporary file (nothing where the result belongs, an older file untouched), shows "Erro ao tentar gerar o
// arquivo!" and passes the error on; arquivoGerado() is false.
class TF_ExportacaoEFD : public TF_Print_Form5 {
    Q_OBJECT
public:
    TF_ExportacaoEFD(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, int geraBloco1010,
                     const QDate& dataInicial, const QDate& dataFinal, const QString& caminhoArquivo,
                     const QVariant& contaContabil);
    ~TF_ExportacaoEFD() override;

    // Run parameters.
    int v_CodigoEmpresa = 0;
    int v_idApuracaoIcms = 0;
    int v_geraBloco1010 = 0;
    QDate v_DataInicial;
    QDate v_DataFinal;
    QString v_caminhoArquivo;
    QVariant vconta_contabil;
    double nSeq_TabelaPreco = 0;
    QString v_inscricao_estadual;
    // Lines written per record code by the last run (v_Registro<code>).
    QHash<QString, int> v_Registro;

    // Controls the run reads.
    ui::CheckBox* CheckBox2;
    ui::CheckBox* chkRegistroH010;
    ui::CheckBox* chkItensInativos;
    ui::DateEdit* cxdDataBase;
    ui::RadioGroup* cxRadioGroup1;
    ui::RadioGroup* cxRadioGroup2ValorUnitario;
    ui::RadioGroup* cxRadioGroup3;
    ui::Edit* DBEdtConta;
    ui::SpeedButton* b_conta_contabil;
    QLabel* lblContaContabil;
    ui::Edit* Ed_TabelaPreco;
    QLabel* L_DescricaoTabela;
    QLabel* lblValorUnitarioBaseado;
    QLabel* Label5;
    QGroupBox* GroupBox1;
    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* b_AdicionaProduto;
    ui::SpeedButton* b_ExcluiProduto;
    db::Query* Q_InventarioEFD;

    // Every record with many parents read once per parent row instead of merged (same file).
    bool buscaPorPai = false;

    void FormShow(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    void Ed_TabelaPrecoExit(QObject* Sender);
    void IncluirClausulaIN(int chave, const QString& caracter, double numero);

    // True when the last run put its file in place.
    bool arquivoGerado() const { return m_arquivoGerado; }

    // The layout's catalogue.
    virtual const efd::Leiaute& leiaute() const = 0;

protected:
    void retranslateUi() override;
    // The values the run binds to its queries' parameters (company, period, the screen's choices).
    virtual QVariantMap valoresDaExecucao() const;
    // After the file is in place, before "Processamento Concluído!" (the inconsistency report).
    virtual void aposArquivo() {}

private:
    void CheckBox2Click();
    void atualizaInventario();

    bool m_arquivoGerado = false;
};
