#pragma once

#include "declarations/AdaptadorDeclaracao.h"
#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QString>

class ArquivoTexto;

namespace db {
class Query;
}

// "Gera arquivo GIA": the monthly Nova GIA of a closed period. For the companies of every state but Mato
// Grosso do Sul and Mato Grosso it is the record file CR 01 to CR 31, written at once by the period's file
// button. Every line comes from the screen's queries, formatted in SQL; the run opens them with the company
// and the period and writes their rows in the layout's order.
class TF_ExportacaoNovaGIA : public TF_Print_Form5, public declaracoes::TelaDeclaracao {
    Q_OBJECT
public:
    explicit TF_ExportacaoNovaGIA(QWidget* parent = nullptr);
    ~TF_ExportacaoNovaGIA() override;

    // The subitem code of the CR 20 line last written.
    QString v_codigo_subitem;

    // The codes whose CR 20 line is followed by its reimbursement rows (CR 25 to CR 28).
    static const QStringList CodigosRessarcimento;

    db::Query* Q_Empresa;
    db::Query* Q_RegistroMestre;
    db::Query* Q_CabecalhoDocumentoFiscal;
    db::Query* Q_CFOP;
    db::Query* Q_DetalhesInterestaduais;
    db::Query* Q_CR18;
    db::Query* Q_Ocorrencias;
    db::Query* Q_Ressarcimento;
    db::Query* Q_DipamB;
    db::Query* Q_CR31;

    void geraSemTela() override;

    void B_VisualizaClick(QObject* Sender) override;
    // The generate button runs the file, as B_VisualizaClick.
    void B_ImprimeClick(QObject* Sender) override;

protected:
    void retranslateUi() override;

private:
    void abre(db::Query* q);
    void gravaArquivoRegistros(ArquivoTexto& arquivo);
};
