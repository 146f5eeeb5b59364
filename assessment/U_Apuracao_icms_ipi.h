#pragma once

#include "framework/C_Print_Form5.h"

#include <QDate>
#include <QString>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;

namespace db {
class Dataset;
class Query;
} // namespace db

namespace report {
class Band;
class DataField;
class Label;
class Report;
class SysData;
} // namespace report

namespace ui {
class CheckBox;
class DateEdit;
class TNumEdit;
} // namespace ui

// The statutory assessment books of one period: ICMS, IPI, ICMS-ST (a section per state) and DIFAL (a
// section per state), previewed or printed with book and page numbers that run on from one book to the
// next. Each book is a report over lines that the screen builds from its queries just before printing.
class TF_Apuracao_icms_ipi : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_Apuracao_icms_ipi(QWidget* parent = nullptr);
    ~TF_Apuracao_icms_ipi() override;

    ui::TNumEdit* NumLivro;
    ui::TNumEdit* NumFolha;
    ui::DateEdit* dtedtImpressao;
    QGroupBox* GroupBox1;
    ui::CheckBox* chkICMS;
    ui::CheckBox* chkIPI;
    ui::CheckBox* chkST;
    ui::CheckBox* chkDifal;

    db::Query* Q_Relatorio;
    db::Query* Q_ResumoCFOP;
    db::Query* Q_ResumoCFOPSaidas;
    db::Query* Q_ResumoCFOPIPI;
    db::Query* Q_ResumoCFOPIPISaida;
    db::Query* Q_RelatorioIcmsST;
    db::Query* Q_RelatorioDifal;
    // Adjustment lists: other debits, credit reversals, other credits, debit reversals and deductions.
    db::Query* Q_OutrosDebitosICMS;
    db::Query* Q_EstornosCreditoICMS;
    db::Query* Q_OutrosCreditosICMS;
    db::Query* Q_EstornosDebitosICMS;
    db::Query* Q_DeducoesICMS;
    db::Query* Q_OutrosDebitosIPI;
    db::Query* Q_EstornosCreditoIPI;
    db::Query* Q_OutrosCreditosIPI;
    db::Query* Q_EstornosDebitosIPI;
    db::Query* Q_DeducoesIPI;
    db::Query* Q_OutrosDebitosST;
    db::Query* Q_EstornosCreditoST;
    db::Query* Q_OutrosCreditosST;
    db::Query* Q_EstornosDebitosST;
    db::Query* Q_DeducoesST;
    db::Query* Q_OutrosDebitosDifal;
    db::Query* Q_EstornosCreditoDifal;
    db::Query* Q_OutrosCreditos;
    db::Query* Q_EstornosDebitosDifal;
    db::Query* Q_DeducoesDifal;

    report::Report* ppReportIcms;
    report::Report* ppReportIPI;
    report::Report* ppReportST;
    report::Report* ppReportDifal;

    double CodigoEmpresa() const { return FCodigoEmpresa; }
    void setCodigoEmpresa(double value) { FCodigoEmpresa = value; }
    double CodigoApuracao() const { return FCodigoApuracao; }
    void setCodigoApuracao(double value) { FCodigoApuracao = value; }
    QDate DataInicial() const { return FDataInicial; }
    void setDataInicial(const QDate& value) { FDataInicial = value; }
    QDate DataFinal() const { return FDataFinal; }
    void setDataFinal(const QDate& value) { FDataFinal = value; }

    // Numbering state.
    double Numero_Nota = 0;
    double numero_pagina_livro_entrada = 0;
    double pagina_inicial_livro_entrada = 0;
    double ImprimiuResumoEntrada = 0;
    double ImprimiuResumoEntradaIPI = 0;
    double ImprimiuResumoSaida = 0;
    double ImprimiuResumoSaidaIPI = 0;
    double livro = 0;
    double folha = 0;
    double folha_inicio_rel = 0;
    double livro_rel = 0;

    void FormCreate();
    void FormShow(QObject* Sender) override;
    void dtedtImpressaoExit(QObject* Sender);
    // Both tool-bar buttons: "&Visualiza" previews, "&Imprime" prints.
    void Imprimir_Relatorio(QObject* Sender);
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override;
    // Opens the ICMS and IPI adjustment lists of the period.
    void CarregaParamentros();

    // "###,000": at least three digits, grouped.
    static QString FormataNumero(double value);
    // ",0.00;-,0.00" with the module's separators.
    static QString FormataValor(double value);

protected:
    void retranslateUi() override;

private:
    struct Livro;
    report::Report* criaRelatorio(const QString& name, Livro& livro);
    void ppReportIcmsBeforePrint();
    void ppReportSTBeforePrint();
    // The book and page of the page being printed.
    void Numera(report::Report& report);
    void montaLinhasIcms(bool ipi);
    void montaLinhasST();
    void montaLinhasDifal();
    // A book with a section per state's row of q (ST, DIFAL), then the ICMS observations of the period.
    // titulo takes the state; campoId is q's key and chaveLista the lists' parameter; figuras are the
    // debit, credit, suffix and returns columns of the state lines.
    void montaLinhasEstado(Livro& l, db::Query& q, const std::array<db::Query*, 5>& listas,
                           const char* titulo, const char* campoId, const char* chaveLista,
                           const std::array<const char*, 4>& figuras);
    void produz(report::Report* report, QObject* Sender);
    void abreLista(db::Query* q, const char* chave, const QVariant& id);

    double FCodigoEmpresa = 0;
    double FCodigoApuracao = 0;
    QDate FDataInicial;
    QDate FDataFinal;
    QString periodoTexto;
    Livro* emProducao = nullptr;
    double inicioLivro = 0;

    QLabel* lblLivro;
    QLabel* lblFolha;
    QLabel* lblData;

    std::unique_ptr<Livro> livroIcms;
    std::unique_ptr<Livro> livroIpi;
    std::unique_ptr<Livro> livroSt;
    std::unique_ptr<Livro> livroDifal;
};
