#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/ScreenRef.h"

#include <QList>
#include <QString>

class QGroupBox;
class QLabel;
class QTabWidget;

namespace db {
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class DataSource;
class DBDateEdit;
class DBEdit;
class DBMemo;
class GridTableView;
class GridView;
class SpeedButton;
} // namespace ui

// A reimbursement group of the GIA (Q25 to Q28): the sub-item codes it takes, in whole hundredths (2.18 is
// 218), the title of the grid's first column (empty: unchanged), and the columns shown and inputs enabled.
struct GrupoRessarcimento {
    const char* TipoTabela;
    QList<int> SubItens;
    const char* TituloIE;
    // IE, NOTA_FISCAL, DATA_INICIAL, CODIGO_AUTORIZACAO, VALOR, in the grid's order.
    bool Colunas[5];
    // edt_IE, edt_NF, dte_Inicial, dte_Final, edt_ValorRessarcimento, edt_CodAutorizacao.
    bool Entradas[6];
};
// A history's sub-item code in whole hundredths, rounded (2.18 gives 218, never 217).
int CentesimosSubItem(double CodigoSubItem);
// The group of a sub-item code in hundredths; nullptr when it is in none.
const GrupoRessarcimento* GrupoRessarcimentoDe(int Centesimos);
// The group of a table code ("Q25" ... "Q28"); nullptr for any other.
const GrupoRessarcimento* GrupoRessarcimentoDaTabela(const QString& TipoTabela);

// An input that is usable (in the window colour) or locked (in the menu colour).
void HabilitaEntrada(QWidget* w, bool on);

// "Detalhes <caption>": the entry dialog of the adjustment-entry list. It edits the list's current row
// (history, note, value, adjustment code); for ICMS entries it also holds, in PGC_Informacoes, the entry's
// reimbursement lines, additional information and documents, each written to the database at once.
class TF_ApuracaoICMSInserirCadHistorico : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_ApuracaoICMSInserirCadHistorico(QWidget* AOwner, const QString& Tipo, const QString& Detalhe,
                                       int CodigoEmpresa, int IdApuracao);
    ~TF_ApuracaoICMSInserirCadHistorico() override;

    ui::DBEdit* edt_Codigo;
    ui::SpeedButton* b_Historico;
    QLabel* txt_DescricaoHistorico;
    QLabel* lblSubItem;
    QLabel* txtSubItem;
    QLabel* lblCodAjuste;
    ui::DBEdit* edtCodAjuste;
    QLabel* lblObservacao;
    ui::DBMemo* memo_Observacao;
    QLabel* lblValor;
    ui::DBEdit* edt_Valor;

    QTabWidget* PGC_Informacoes;
    QWidget* TBS_Ressarcimento;
    QWidget* TBS_InfoAdicional;
    QWidget* TBS_Documentos;
    QGroupBox* GroupBox1;
    ui::GridTableView* DBGrid1;
    ui::DBEdit* edt_IE;
    ui::DBEdit* edt_NF;
    ui::DBDateEdit* dte_Inicial;
    ui::DBDateEdit* dte_Final;
    ui::DBEdit* edt_ValorRessarcimento;
    ui::DBEdit* edt_CodAutorizacao;
    ui::SpeedButton* B_Adiciona;
    ui::SpeedButton* B_Exclui;
    ui::SpeedButton* B_GravaRessarcimento;
    ui::GridView* CXG_InfoAdicional;
    ui::GridTableView* CXG_InfoAdicionalDBTableView1;
    ui::SpeedButton* B_AddInfo;
    ui::SpeedButton* B_AlteraInfo;
    ui::SpeedButton* B_ExcluiInfo;
    ui::GridView* cxGridDocumentos;
    ui::GridTableView* cxGridDocumentosDBTableView1;
    ui::SpeedButton* B_AddDoc;
    ui::SpeedButton* B_AlteraDoc;
    ui::SpeedButton* B_RemoveDoc;

    db::Query* Q_Historico;
    ui::DataSource* ds_Historico;
    db::Query* Q_Ressarcimento;
    db::UpdateSql* Upd_Ressarcimento;
    ui::DataSource* DS_Ressarcimento;
    db::Query* Q_Adicional;
    db::UpdateSql* UPD_Adicional;
    ui::DataSource* DS_Adicional;
    db::Query* Q_Documentos;
    db::UpdateSql* UPD_Documentos;
    ui::DataSource* DS_Documentos;

    QString vTipoApuracao;
    QString vDetalhe;
    int vCodigoEmpresa = 0;
    int vIdApuracao = 0;
    QString SQLHistorico;
    QString SQLConsulta;
    QString vTipo;
    int vEstorno = 0;
    QString Tipo_Tabela;
    int CodSubItem = 0;

    // The key of the entry being edited (the list's current row).
    double ChaveEntrada() const;
    // Stores the entry being edited or inserted before a row that points to it, and keeps editing it.
    void GravaEntrada();

    void FormShow(QObject* Sender) override;
    void edt_CodigoExit();
    void b_HistoricoClick();
    void B_AdicionaClick();
    void B_ExcluiClick();
    void B_GravaRessarcimentoClick();
    void B_AddDocClick();
    void B_AlteraDocClick();
    void B_RemoveDocClick();
    void B_AddInfoClick();
    void B_AlteraInfoClick();
    void B_ExcluiInfoClick();
    void Q_RessarcimentoAfterOpen();
    void Q_RessarcimentoAfterInsert();
    void Q_AdicionalAfterInsert();
    void Q_DocumentosAfterInsert();
    void Q_DocumentosBeforePost();

protected:
    bool closeQuery(int result) override;
    void retranslateUi() override;

private:
    bool PermiteDocumentos(double Chave);
    void mostraHistorico();
    void mostraGrupo(const GrupoRessarcimento* grupo);
    void habilitaEntradasRessarcimento(const bool (&entradas)[6]);
    void reabre(db::Query* q);
    template <typename Dialogo> void abreDialogo(db::Query* q, int acao);
};

// The entry dialog while its list lives.
extern ui::ScreenRef<TF_ApuracaoICMSInserirCadHistorico> F_ApuracaoICMSInserirCadHistorico;
