#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QString>

class ArquivoTexto;
class QProgressBar;
class QSpinBox;
class QTabWidget;

namespace db {
class Dataset;
class Field;
class Query;
} // namespace db
namespace ui {
class CheckBox;
class GridTableView;
class RadioGroup;
class SpeedButton;
} // namespace ui

// "Declaração de Informações do ICMS e Movimento Econômico": the monthly DIME of Santa Catarina. The user
// sets the declaration's options and types the quadros the database does not hold (12, 46 and 47, and the
// annual complement's 80 to 84) into grids that keep their rows in memory only; the generate button checks
// them and writes the file: the records 20 to 51 from the screen's queries (formatted in SQL) and its
// grids, the annual complement, and the closing records 98 and 99 with the line count.
class TF_ExportacaoDIME : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoDIME(QWidget* AOwner = nullptr);
    // The period's company, its period row, the period's first and last day and the file's path (trimmed).
    TF_ExportacaoDIME(QWidget* AOwner, int CodigoEmpresa, int IdApuracao, const QDate& dataInicial,
                      const QDate& dataFinal, const QString& caminhoArquivo);
    ~TF_ExportacaoDIME() override;

    // The period row (ID_APURACAO_ICMS); company, first day and path are the base's v_empresa,
    // v_data_inicial and v_arquivo.
    int v_idApuracaoIcms = 0;
    int v_Mes() const { return v_data_inicial.month(); }
    int v_Ano() const { return v_data_inicial.year(); }

    void recebeParametros(const geracao::ParametrosGeracao& parametros) override;
    void geraSemTela() override;

    // The texts of the annual complement's items, per quadro (80 to 84), in the list's order.
    static QList<QPair<int, QString>> ItensQuadro(int quadro);

    ui::CheckBox* CheckBox1;
    ui::CheckBox* CheckBox2;
    ui::RadioGroup* rgTipoDeclaracao;
    ui::RadioGroup* rgRegimeApuracao;
    ui::RadioGroup* rgPorteEmpresa;
    ui::RadioGroup* rgApuracaoConsolidada;
    ui::RadioGroup* rgEscritaContabil;
    ui::RadioGroup* RadioGroup1;
    ui::RadioGroup* rgCreditosIncentivos;
    ui::RadioGroup* RadioGroup2;
    ui::RadioGroup* rgSubstitutoTributario;
    ui::RadioGroup* rgTransferenciaCredito;
    QSpinBox* SpinEdit1;
    QTabWidget* PageControl1;
    QTabWidget* PageControl2;
    QTabWidget* PageControl3;
    QProgressBar* ProgressBar1;

    // The typed quadros (rows in memory) and the item texts of the complement's quadro on show.
    db::Dataset* Q_Tipo33;
    db::Dataset* Q_Tipo46;
    db::Dataset* Q_Tipo47;
    db::Dataset* Q_Tipo80;
    db::Dataset* Q_Tipo81;
    db::Dataset* Q_Tipo82;
    db::Dataset* Q_Tipo83;
    db::Dataset* Q_Tipo84;
    db::Dataset* Query1;

    db::Query* Q_Tipo20;
    db::Query* Q_Tipo21;
    db::Query* Q_Tipo22;
    db::Query* Q_Tipo23;
    db::Query* Q_Tipo24;
    db::Query* Q_Tipo25;
    db::Query* Q_Tipo26;
    db::Query* Q_Tipo30;
    db::Query* Q_Tipo32;
    db::Query* Q_Tipo49;
    db::Query* Q_Tipo50;
    db::Query* Q_Tipo51;

    // The grid of a quadro (12, 46, 47, 80 to 84).
    ui::GridTableView* grade(int quadro) const;
    db::Dataset* quadro(int numero) const;

    void FormCreate();
    void PageControl3Change();
    void CheckBox1Click();
    void CheckBox2Click();
    void Q_Tipo33AfterOpen(db::Dataset& DataSet);
    void B_VisualizaClick(QObject* Sender) override;

    // The value of a record-21 option as the choice on screen gives it.
    int valorOpcao(const char* parametro) const;

protected:
    void retranslateUi() override;

private:
    struct Execucao;

    void constroiTela();
    void constroiGrade(QWidget* pagina, int quadro);
    void defineParametros(int codigoEmpresa, int idApuracao, const QDate& dataInicial,
                          const QString& caminhoArquivo);
    double ValorOuZero(const db::Field& Field) const;
    void verificaQuadros();
    void gravaArquivo(ArquivoTexto& arquivo, Execucao& execucao);
    void abre(db::Query* q);
    void gravaLinhas(ArquivoTexto& arquivo, Execucao& execucao, db::Query* q, const QList<int>& larguras,
                     const char* chave);
    void gravaItens(ArquivoTexto& arquivo, Execucao& execucao, db::Query* q, const QStringList& colunas);
    void gravaTotal(ArquivoTexto& arquivo, Execucao& execucao, db::Query* q, const QStringList& colunas);
    void gravaQuadros(ArquivoTexto& arquivo, Execucao& execucao);
    void linha(ArquivoTexto& arquivo, Execucao& execucao, const QString& registro, const QString& texto,
               int largura);
    void progresso(db::Query* q);
};
