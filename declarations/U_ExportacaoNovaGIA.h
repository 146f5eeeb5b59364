#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QString>

class ArquivoTexto;
class QGroupBox;
class QKeyEvent;
class QRadioButton;
class QWidget;

namespace db {
class Query;
}
namespace ui {
class ComboBox;
class Edit;
} // namespace ui

// The queries in which a Nova GIA layout differs from the older one, and the values it binds: the older
// layouts and the layout 0210 share the screen, the run and every other query (see U_ExportacaoNovaGIASql.h).
struct ConsultasNovaGIA {
    const char* Q_Ocorrencias;
    const char* Q_Ressarcimento;
    const char* Q_DipamB;
    const char* Q_CR31;
    // The queries' LEIAUTE_0210: 1 where the layout 0210 takes its company group, history codes and values.
    int leiaute0210;
    // The digits of CR 18's invoice number.
    int digitosNotaCR18;
};

// "Gera arquivo GIA": the monthly Nova GIA of a closed period, in the variant of the company's state: the
// record file CR 01 to CR 31 (every state but MS and MT, written at once by the period's file button), the
// Mato Grosso do Sul lines, or the Mato Grosso XML (both after the dialog, which the button shows for those
// states). Every line comes from the screen's queries, formatted in SQL; the run opens them with the company,
// the period and the dialog's values and writes their rows in the layout's order.
class TF_ExportacaoNovaGIA : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoNovaGIA(QWidget* parent = nullptr);
    ~TF_ExportacaoNovaGIA() override;

    // The subitem code of the CR 20 line last written.
    QString v_codigo_subitem;

    // The codes whose CR 20 line is followed by its reimbursement rows (CR 25 to CR 28).
    static const QStringList CodigosRessarcimento;

    // "Identificação"
    QWidget* Panel7;
    QGroupBox* GroupBox1;
    ui::ComboBox* ComboBox_tipo;
    QWidget* Panel6;
    ui::ComboBox* ComboBox_Motivo;
    // "Retificadora"
    QWidget* Panel4;
    QGroupBox* GroupBox2;
    ui::ComboBox* CB_Justif_Codigo;
    ui::ComboBox* CB_Forma_Entr_Subst;
    ui::ComboBox* CB_Tipo_GIA_Substituida;
    ui::ComboBox* CB_Tipo_GIA_Substituta;
    ui::Edit* cxSEAnoMudanca;
    ui::Edit* cxSEMesMudanca;
    ui::Edit* edtAnoSubstituida;
    ui::Edit* cxSEMesISubstituida;
    ui::Edit* cxSEMesFSubstituida;
    // "Outras Informações"
    QWidget* Panel1;
    QGroupBox* GroupBox3;
    ui::ComboBox* ComboBox_Periodicidade;
    ui::Edit* CurrencyEdit_CaixaInicio;
    ui::Edit* CurrencyEdit_CaixaFinal;
    ui::Edit* CurrencyEdit_FuncionariosInicio;
    ui::Edit* CurrencyEdit_FuncionariosFinal;
    ui::ComboBox* ComboBox_TipoContabilista;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QRadioButton* RadioButton3;
    QRadioButton* RadioButton4;

    db::Query* Q_Empresa;
    // Record file
    db::Query* Q_RegistroMestre;
    db::Query* Q_CabecalhoDocumentoFiscal;
    db::Query* Q_CFOP;
    db::Query* Q_DetalhesInterestaduais;
    db::Query* Q_CR18;
    db::Query* Q_Ocorrencias;
    db::Query* Q_Ressarcimento;
    db::Query* Q_DipamB;
    db::Query* Q_CR31;
    // Mato Grosso do Sul
    db::Query* Q_CabecalhoGia;
    db::Query* Q_Operacoes;
    db::Query* Q_ApuracaoICMS;
    db::Query* Q_ApuracaoIcmsST;
    db::Query* Q_DiferencialAliquota;
    db::Query* Q_ApuracaoOutrosCreditos;
    // Mato Grosso
    db::Query* Q_GERAL;
    db::Query* Q_ESTOQUE;
    db::Query* Q_APURACAO;
    db::Query* Q_RECOLHIMENTO;
    db::Query* Q_ENTRADASSAIDAS;
    db::Query* Q_AnexoI;
    db::Query* Q_ANEXOIII_ENTRADA;
    db::Query* Q_ANEXOIII_SAIDA;
    db::Query* Q_ANEXOVI;

    // The base height the dialog's groups are added to or taken from, set when the screen is shown.
    int alturaBase() const { return alturaBase_; }

    void geraSemTela() override;

    void FormShow(QObject* Sender) override;
    void ComboBox_tipoChange();
    void edtAnoSubstituidaExit(QObject* Sender);
    void cxSEAnoMudancaExit(QObject* Sender);
    void edtAnoSubstituidaKeyPress(QKeyEvent* Key, bool* tratada);
    void cxSEAnoMudancaKeyPress(QKeyEvent* Key, bool* tratada);
    void cxSEMesISubstituidaKeyPress(QKeyEvent* Key, bool* tratada);
    void cxSEMesFSubstituidaKeyPress(QKeyEvent* Key, bool* tratada);
    void cxSEMesMudancaKeyPress(QKeyEvent* Key, bool* tratada);
    // Leaving a month edit with a value outside 1 to 12: "Mês inválido!", and the edit takes back its last
    // valid value.
    void cxSEMesFSubstituidaPropertiesValidate(QObject* Sender);

    void B_VisualizaClick(QObject* Sender) override;
    // The generate button runs the file, as B_VisualizaClick.
    void B_ImprimeClick(QObject* Sender) override;

protected:
    TF_ExportacaoNovaGIA(QWidget* parent, const ConsultasNovaGIA& consultas, const char* nome);

    void retranslateUi() override;
    // The period row the layout's queries take (ID_APURACAO_ICMS); the older layouts need none.
    virtual int idApuracao() const { return 0; }

private:
    // Opens a query with the company, the period, the layout's values and the dialog's, each where the
    // statement names it.
    void abre(db::Query* q);
    void criaDialogo();
    void ajustaAltura(bool retificadora);
    QString lerUf();
    void defineValoresDialogo(db::Query* q) const;
    void gravaArquivoRegistros(ArquivoTexto& arquivo);
    void gravaLinhasMS(ArquivoTexto& arquivo);
    void verificaXmlMT();
    void gravaXmlMT(ArquivoTexto& arquivo);

    ConsultasNovaGIA consultas_;
    int alturaBase_ = 0;
};

// The Nova GIA of the companies whose preferred layout is "0210": the same screen, dialog and run over the
// layout's queries, for every establishment of the company's CNPJ, with the period row (v_id_apuracao) for
// CR 05's previous balance and CR 31's export invoices.
class TF_ExportacaoNovaGIA0210 : public TF_ExportacaoNovaGIA {
    Q_OBJECT
public:
    explicit TF_ExportacaoNovaGIA0210(QWidget* parent = nullptr);
    ~TF_ExportacaoNovaGIA0210() override;

    int v_id_apuracao = 0;

    void recebeParametros(const geracao::ParametrosGeracao& parametros) override;

protected:
    int idApuracao() const override { return v_id_apuracao; }
};
