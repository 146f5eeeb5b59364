#pragma once

#include "framework/C_EntryGrid5.h"
#include "platform/ui/ScreenRef.h"

#include <QString>

class TF_ApuracaoICMSInserirCadHistorico;

// What a kind of adjustment entry (ICMS, IPI, ST, DIFAL/FCP) works on: its entry table, key and sequence,
// its list query and write statements, and how the assessment period of a list is found from the
// identifier the list was opened with.
struct TipoAjusteApuracao {
    const char* Tipo;             // the kind's own word: "ICMS", "IPI", "ST", "DIFAL"
    const char* Tabela;           // KORVA_FIS.APURACAO_ICMS_ITEM, ...
    const char* Chave;            // ID_APURACAO_ICMS_ITEM, ...
    const char* Sequencia;        // KORVA_FIS.SQ_APURACAO_ICMS_ITEM, ...
    const char* Referencia;       // the column of the entry that holds the list's identifier
    const char* Historico;        // KORVA_FIS.HISTORICO_ICMS or KORVA_FIS.HISTORICO_IPI
    const char* ChaveHistorico;   // its key, which the entry holds too
    // The list query (MainTable): the kind's columns after the entry's key and identifier (entry I, history
    // H), the joins that reach the entry's period, the entry's period and the kind's own conditions.
    const char* Colunas;
    const char* Juncao;
    const char* PeriodoDaEntrada;
    const char* Condicoes;
    // UPD_MainTable: the columns and values an insert writes besides the history, note, value and key, and
    // the assignments an update makes besides the history, note and value. The delete goes by Tabela and
    // Chave.
    const char* ColunasInsere;
    const char* ValoresInsere;
    const char* Altera;
    // The period (KORVA_FIS.APURACAO_ICMS) of the list's identifier :ID_APURACAO, as one value.
    const char* Periodo;
};

// The group of entries a "Detalhes" caption lists: the history's TIPO, ESTORNO and EXTRA_APURACAO.
struct GrupoAjusteApuracao {
    QString Tipo;
    int Estorno = 0;
    int ExtraApuracao = 0;
};

// The kind of a kind word (upper case, tested by containment: ICMS, IPI, ST, then DIFAL or FCP); any other
// raises "Os Tipos de Apuração só podem ser :"ICMS,ST,IPI,DIFAL". Por favor verifique!".
const TipoAjusteApuracao& TipoAjuste(const QString& Tipo);
// The group of a caption ("Outros Débitos - ICMS", ...); a caption of no other group is a deduction.
GrupoAjusteApuracao GrupoAjuste(const QString& Detalhe);
// The fourth character of the adjustment codes of a group (table of E111 and E220 codes): '0' other debits,
// '1' reversal of credits, '2' other credits, '3' reversal of debits, '4' deductions, '5' extra-assessment.
QChar NaturezaDoGrupo(const GrupoAjusteApuracao& g);

// "Detalhes <caption>": the manual adjustment entries of one kind and group of one assessment (the period,
// or for ST and DIFAL/FCP the state row), added, changed and deleted through the entry dialog. Opened by
// the "Detalhes" links of the detail screen (Parcial 0) and of the partial-assessment screen (Parcial 1).
class TF_ApuracaoICMSCadHistorico : public TF_EntryGrid5 {
    Q_OBJECT
public:
    TF_ApuracaoICMSCadHistorico(QWidget* AOwner, const QString& Tipo, const QString& Detalhe,
                                int CodigoEmpresa, int IdApuracao, int Parcial);
    ~TF_ApuracaoICMSCadHistorico() override;

    // The entries (read-only, whole rows). A bare table view: locking the screen's controls leaves it usable.
    ui::GridTableView* dbgrid_Pricipal;

    QString vTipo;
    QString vDetalhe;
    int vCodigoEmpresa = 0;
    int vIdApuracao = 0;
    int vParcial = 0;
    const TipoAjusteApuracao* vTipoAjuste = nullptr;

    // The entry dialog, owned by the list.
    TF_ApuracaoICMSInserirCadHistorico* dialogo() const;

    // The key of the current entry (0 without one).
    double ChaveAtual() const;
    // Makes the entry of that key the current row; the first row when the list no longer holds it.
    void VaiParaEntrada(double chave);
    // The period the list's entries belong to is closed.
    bool ApuracaoFechada();

    void FormShow(QObject* Sender) override;
    void B_NovoClick();
    void B_AlteraClick() override;
    void B_ExcluiClick() override;
    void dbgrid_PricipalDblClick();
    // The button-state rule of the ICMS list: a principal's copy of a partial entry can be opened, not
    // deleted.
    void AtualizaBotoes();
    void MainTableNewRecord();
    void MainTableAfterOpen();
    void MainTableBeforePost();
    void MainTableBeforeDelete();

protected:
    void retranslateUi() override;

private:
    // Refuses New, Change and Delete of a closed period.
    bool recusaFechada();
};

// The list while it is open.
extern ui::ScreenRef<TF_ApuracaoICMSCadHistorico> F_ApuracaoICMSCadHistorico;
