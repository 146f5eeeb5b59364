#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/ScreenRef.h"

class QGroupBox;
class QLabel;

namespace db {
class Query;
class UpdateSql;
} // namespace db
namespace ui {
class DataSource;
class DBDateEdit;
class DBEdit;
class DBRadioGroup;
class GridColumn;
class GridTableView;
class GridView;
class SpeedButton;
} // namespace ui

// "Detalhes Documentos": a document of an ICMS adjustment entry (the entry dialog's Q_Documentos) and its
// items, each item written at once; the items' adjustment values may not add up to more than the entry's.
class TF_ApuracaoICMSInserirDocumentos : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoICMSInserirDocumentos(QWidget* AOwner);
    ~TF_ApuracaoICMSInserirDocumentos() override;

    ui::DBEdit* DBEDocumento;
    ui::DBRadioGroup* DBRDG_Tipo;
    QLabel* LBLEmitente;
    ui::DBEdit* DBEEmitente;
    ui::SpeedButton* B_Emitente;
    QLabel* DBTEmitente;
    ui::DBEdit* DBESerie;
    ui::DBEdit* DBESubSerie;
    ui::DBEdit* DBEModelo;
    ui::SpeedButton* B_Modelo;
    QLabel* DBTModelo;
    ui::DBDateEdit* CXD_Emissao;
    ui::DBEdit* DBEChaveAcesso;
    QGroupBox* GBX_Itens;
    ui::GridView* CXG_Itens;
    ui::GridTableView* CXG_ItensDBTableView1;
    ui::GridColumn* CXG_ItensDBTableView1Column1;
    ui::GridColumn* CXG_ItensDBTableView1Column2;
    ui::GridColumn* CXG_ItensDBTableView1Column3;
    ui::SpeedButton* B_Add;
    ui::SpeedButton* B_Remove;

    db::Query* Q_Itens;
    db::UpdateSql* UPD_Itens;
    ui::DataSource* DS_Itens;

    void FormShow(QObject* Sender) override;
    void DBEEmitenteExit();
    void DBEModeloExit();
    void DBRDG_TipoClick();
    void B_EmitenteClick();
    void B_ModeloClick();
    void B_AddClick();
    void B_RemoveClick();
    void B_GravaClick();
    void B_SairClick();
    // The cell checks: each writes an accepted value to the database itself, or refuses it.
    void CXG_ItensDBTableView1Column1PropertiesValidate(const QVariant& DisplayValue);
    void CXG_ItensDBTableView1Column3PropertiesValidate(const QVariant& DisplayValue);
    void HabilitaChaveAcesso(double Modelo);
    void ValidaItens();

private:
    db::Query& documento() const;
    double chaveDocumento() const;
    void defineCampo(const char* campo, const QVariant& valor);
    void reabreItens();
};

// The documents dialog while it is shown.
extern ui::ScreenRef<TF_ApuracaoICMSInserirDocumentos> F_ApuracaoICMSInserirDocumentos;
