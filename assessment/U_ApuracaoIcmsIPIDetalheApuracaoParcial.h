#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/ScreenRef.h"

#include <QDateTime>
#include <QString>
#include <functional>

class DBCtrlGrid;
class QGroupBox;
class QLabel;
class QTabWidget;
class TF_ApuracaoIcmsIPIDetalhe;

namespace db {
class Query;
class Dataset;
} // namespace db
namespace ui {
class DataSource;
class DBDateEdit;
class DBEdit;
class LookupCombo;
class PushButton;
} // namespace ui

// "Apuração ICMS e IPI Detalhe - Apuração Parcial": one partial period of the detail screen's principal. It
// edits the current row of the detail screen's Q_ApuracaoParcial in place (the detail screen hands it over
// as MainTable) and shows the partial's own-tax result over its days, its ICMS ST and DIFAL results per
// state with their payment data, the links to its adjustment entries, its book and its assessment run.
// Created and released with the detail screen.
class TF_ApuracaoIcmsIPIDetalheApuracaoParcial : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_ApuracaoIcmsIPIDetalheApuracaoParcial(TF_ApuracaoIcmsIPIDetalhe* detalhe);
    ~TF_ApuracaoIcmsIPIDetalheApuracaoParcial() override;

    // Header.
    ui::DBEdit* edtIdApuracaoPrincipal;
    ui::DBEdit* edtIdApuracaoParcial;
    ui::DBDateEdit* dtpDataInicial;
    ui::DBDateEdit* dtpDataFinal;
    ui::DBEdit* edtDataApuracao;
    ui::DBEdit* edtUsuarioApuracao;
    ui::PushButton* btnApurar;
    ui::PushButton* btnImprimirApuracao;

    // Result.
    QGroupBox* GrpResultadoApuracao;
    QWidget* Panel12;
    ui::DBEdit* dbeCodigoReceita;
    ui::DBDateEdit* ddeDataVencimentoIcms;
    ui::LookupCombo* rcbCodigoObrigacaoIcms;
    QTabWidget* cxPageControl1;
    QWidget* tbsICMSST;
    QWidget* tbsDIFAL;
    QWidget* Panel23;
    QWidget* Panel179;
    DBCtrlGrid* dcgICMSST;
    DBCtrlGrid* dcgDIFAL;
    ui::LookupCombo* rcbCodigoObrigacaoSt;
    ui::DBEdit* dbeCodigoReceitaSt;
    ui::DBDateEdit* ddeDataVencimentoST;
    ui::LookupCombo* cmbCodigoObrigadoDIFAL;
    ui::DBEdit* edtCodigoReceitaDIFAL;
    ui::DBDateEdit* edtDataVencimentoDIFAL;

    db::Query* QryResumo;
    db::Query* Q_ResumoIcmsST;
    db::Query* Q_ResumoDIFAL;
    db::Query* Q_TabelaObrigacaoIcms;
    ui::DataSource* DsResumo;
    ui::DataSource* DsResumoIcmsST;
    ui::DataSource* DsResumoDIFAL;
    ui::DataSource* DsTabelaObrigacaoIcms;

    void FormShow(QObject* Sender) override;
    // The partial's assessment run.
    void btnApurarClick();
    // The partial's assessment book; nothing with an empty summary.
    void btnImprimirApuracaoClick();
    // Enables the nine payment fields when ativa (it never disables them); their font colour follows the
    // partial's closing and the kind.
    void AtivaDesativaCampos(const QString& Tipo, bool ativa);
    // Reads the ST and DIFAL results again and enables each panel that has a result.
    void AtualizaResumos();
    void AtualizaListTabelaObrigacao(ui::LookupCombo* comBo);
    // The run's steps, for the partial's id.
    void GerarApuracaoIcmsST(int idCodigoApuracao);
    void GerarApuracaoDIFAL(int idCodigoApuracao);
    // The partial's IPI row from the own-tax summary; no transaction of its own.
    void GravaAtualizaApuracaoIPI(int idCodigoApuracao, const QDateTime& dataApuracao);
    // The totals of every ST and DIFAL/FCP row of the partial, read again; no transaction of their own.
    void GravaAtualizaApuracaoIcmsST();
    void GravaAtualizaApuracaoDIFAL();
    // The adjustment-entry list behind a "Detalhes" link, by the link's name.
    void DetalheAjusteClick(const QString& Rotulo);

protected:
    void retranslateUi() override;

private:
    void montaCabecalho();
    void montaResultado();
    DBCtrlGrid* montaEstados(QWidget* painel, const char* nome, ui::DataSource* ds, bool difal);
    db::Query& parcial() const;
    double idParcial() const;
    // The own-tax summary of the partial row as it stands (company and id 0 for a row being inserted).
    void abreResumo();
    // The run's two halves: computing the partial (calcula: the row was being edited) and saving its result.
    void calculaParcial(bool calcula, int id);
    void gravaResultado(int id);
    void executaEtapa(const char* sql, int idCodigoApuracao, db::Query* resumo);
    void reabreEstado(db::Query* resumo);

    TF_ApuracaoIcmsIPIDetalhe* detalhe_;
    QList<QLabel*> rotulos_;
};

// The partial-assessment screen of the detail screen.
extern ui::ScreenRef<TF_ApuracaoIcmsIPIDetalheApuracaoParcial> F_ApuracaoIcmsIPIDetalheApuracaoParcial;
