#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QString>
#include <memory>

class ArquivoTexto;
class QLabel;

namespace db {
class Query;
}
namespace ui {
class CheckBox;
class ComboBox;
class DateEdit;
class Edit;
class RadioGroup;
class SpeedButton;
} // namespace ui

// "Sintegra": the monthly Sintegra file of a closed period (records 10 to 90, the type-88 blocks of Mato
// Grosso do Sul and of the São Paulo GRF option) and its two inconsistency side files. Every line comes
// from one query per record, formatted in SQL; the screen opens the queries with its options and writes
// their rows in the layout's order, each line 126 characters.
class TF_ExportacaoSintegra : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoSintegra(QWidget* parent = nullptr);
    ~TF_ExportacaoSintegra() override;


    // The side files, in the folder of the Sintegra file.
    static const QString ArquivoInconsistencia54;
    static const QString ArquivoInconsistencia71;

    ui::RadioGroup* tpArquivo;
    ui::Edit* Edit1;
    ui::CheckBox* CheckBox1;
    ui::CheckBox* CheckBox2;
    ui::CheckBox* CheckBox3;
    QLabel* Label7;
    ui::DateEdit* Edit_Data_Base;
    ui::RadioGroup* rdgCodigoOperacao;
    ui::ComboBox* ComboBox1;
    ui::SpeedButton* b_Inconsistencia;

    db::Query* Q_Registro10;
    db::Query* Q_Registro11;
    db::Query* Q_Registro50;
    db::Query* Q_Registro51;
    db::Query* Q_Registro53;
    db::Query* Q_Registro54;
    db::Query* Q_Registro61;
    db::Query* Q_Registro70;
    db::Query* Q_Registro71;
    db::Query* Q_Registro74;
    db::Query* Q_Registro75;
    db::Query* Q_Registro76;
    db::Query* Q_Registro77;
    db::Query* Q_Registro85;
    db::Query* Q_Registro86;
    db::Query* Q_Registro88_01;
    db::Query* Q_Registro88_02;
    db::Query* Q_Registro88ST;
    db::Query* Q_Registro88SemMovimento;
    db::Query* Q_Registro88EC;
    db::Query* Q_Registro88C;
    db::Query* Q_Registro88D;
    db::Query* Q_Registro88E;
    db::Query* Q_Registro88T;
    db::Query* Q_Registro88M;
    db::Query* Q_Registro90;

    void geraSemTela() override;

    void FormCreate();
    void FormShow(QObject* Sender) override;
    void CheckBox2Click();
    void CheckBox3Click();
    void B_VisualizaClick(QObject* Sender) override;
    void b_InconsistenciaClick();

protected:
    void retranslateUi() override;

private:
    struct Execucao;

    void geraArquivo(ArquivoTexto& arquivo, Execucao& execucao);
    void abreConsultas(Execucao& execucao);
    void gravaBlocoMS(ArquivoTexto& arquivo, Execucao& execucao);
    void gravaBlocoGRF(ArquivoTexto& arquivo, Execucao& execucao);
    void gravaTotais(ArquivoTexto& arquivo, Execucao& execucao);
    void preencheChave3();
    void linhaInconsistencia(Execucao& execucao, int registro, const QString& linha);

    QString DiretorioSalvo;
};
