/*
 * Drives the adjustment lists of a tax assessment, their entry dialog and its sub-dialogs, and
 * checks what reaches the korva_fis tables. A typical test prepares rows with sql, builds a list
 * from a kind, caption, company, row id and partial flag, edits its MainTable through dialogo(),
 * and reads the result back with valor or contagem. Modal screens and messages are answered by a
 * ui::TestScript, whose answers must be queued before the call that opens them. A dialog that is
 * used without being shown needs its MainTable assigned first. Refused actions surface as
 * ui::Abort, refused constructions as std::runtime_error.
 */
#include "AssessmentFixture.h"

#include "assessment/U_ApuracaoICMSCadHistorico.h"
#include "assessment/U_ApuracaoICMSInserirCadHistorico.h"
#include "assessment/U_ApuracaoICMSInserirDocumentos.h"
#include "assessment/U_ApuracaoICMSInserirInfoAdicional.h"
#include "assessment/U_ApuracaoIcmsIPIDetalheBlocoK.h"
#include "platform/ui/Abort.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalResult.h"
#include "platform/ui/TestScript.h"
#include "tests/common/TamanhoTela.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <memory>
#include <stdexcept>

namespace {


// The demo's January entries: "Outros Débitos" (history 9, 500.00, a document of two items and
// additional information) and "Outros Créditos" (history 7, sub-item 7.04, 300.00, a Q25 reimbursement).
constexpr double Janeiro = 1;

} // namespace

// A partial period of January (id 900) with an ST row and a DIFAL row, beside the principal's own.
struct ParcialComEstados {
    // Row identifiers, not amounts, in the order criaEstados returns them: 801 and 802 for ST, 811
    // and 812 for DIFAL. They are doubles like the other keys of these tests and are cast to int
    // when a list is built.
    double stPrincipal, stParcial, difalPrincipal, difalParcial;
};

// Adds to the assessment fixture only the state rows. Tests call criaEstados themselves, because
// the others work on the demo's own entries and count them without these rows.
class Ajustes : public AssessmentTest {
protected:
    // Inserts the period before the rows that refer to it. The identifiers are fixed literals, so
    // a test calls this once and may name them directly in its own SQL.
    ParcialComEstados criaEstados() {
        // No closing user or date is given, so this partial period stays open. The closed-period
        // test relies on that when it closes only period 1.
        sql(QStringLiteral(
            "INSERT INTO korva_fis.apuracao_icms (id_apuracao_icms, codigo_empresa, tipo, data_inicial, "
            "data_final, ano, mes) VALUES (900, 1, 'P', DATE '2023-01-01', DATE '2023-01-15', 2023, 1)"));
        // Ties 900 to period 1 as its partial, which makes period 1 the principal that the partial
        // flag 0 stands for in the tests.
        sql(QStringLiteral("INSERT INTO korva_fis.relacionamento_apuracao_icms (id_apuracao_icms_parcial, "
                           "id_apuracao_icms_principal) VALUES (900, 1)"));
        // Both rows have the same state, so a list or an insert that went by state alone would mix
        // them up. Only the row identifier and its period tell them apart.
        sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st (id_apuracao_icms_st, id_apuracao_icms, uf) "
                           "VALUES (801, 1, 'RJ'), (802, 900, 'RJ')"));
        // 813 also belongs to the principal but has origin F and is left out of the returned
        // struct. The closed-period test uses it by its number for the FCP kind.
        sql(QStringLiteral("INSERT INTO korva_fis.apuracao_difal (id_apuracao_difal, id_apuracao_icms, uf, origem) "
                           "VALUES (811, 1, 'RJ', 'D'), (812, 900, 'RJ', 'D'), (813, 1, 'RJ', 'F')"));
        return {801, 802, 811, 812};
    }
};

// Needs no fixture: both lookups work on text alone. The kind picks the table and the caption
// picks the group, so the IPI row captioned "Outros Créditos - ICMS IPI" must still give the IPI
// table.
TEST(AjustesTipos, KindAndCaptionChooseTheTableAndTheGroup) {
    const struct {
        const char* tipo;
        const char* detalhe;
        const char* tabela;
        const char* grupo;
        // Flags compared as 0 or 1. A reversal caption sets the first and keeps the letter of what
        // is reversed, so "Estorno de Créditos" gives C with 1, while "Outros Créditos" gives C
        // with 0.
        int estorno, extra;
    } casos[] = {
        {"ICMS", "Outros Débitos - ICMS", "KORVA_FIS.APURACAO_ICMS_ITEM", "D", 0, 0},
        {"icms", "Estorno de Créditos - ICMS", "KORVA_FIS.APURACAO_ICMS_ITEM", "C", 1, 0},
        {"ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", "KORVA_FIS.APURACAO_ICMS_ITEM", "D", 0, 1},
        {"IPI", "Outros Créditos - ICMS IPI", "KORVA_FIS.APURACAO_IPI_ITEM", "C", 0, 0},
        {"IPI", "Estorno de Débitos - IPI", "KORVA_FIS.APURACAO_IPI_ITEM", "D", 1, 0},
        {"ICMS ST", "Outros Débitos - ICMS ST", "KORVA_FIS.APURACAO_ICMS_ITEM", "D", 0, 0},
        {"ST", "Deduções - ICMS ST", "KORVA_FIS.APURACAO_ICMS_ST_ITEM", "E", 0, 0},
        {"DIFAL", "Estorno de Créditos - DIFAL", "KORVA_FIS.APURACAO_DIFAL_ITEM", "C", 1, 0},
        {"FCP", "Deduções - FCP", "KORVA_FIS.APURACAO_DIFAL_ITEM", "E", 0, 0},
    };
    // The lower-case "icms" row holds the kind lookup to ignoring case. "ST" leads to the ST table
    // while "ICMS ST" is expected to stay with the ICMS one, so the two spellings are not
    // interchangeable.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.detalhe);
        EXPECT_STREQ(TipoAjuste(QString::fromUtf8(c.tipo)).Tabela, c.tabela);
        const GrupoAjusteApuracao g = GrupoAjuste(QString::fromUtf8(c.detalhe));
        EXPECT_EQ(g.Tipo, QLatin1String(c.grupo));
        EXPECT_EQ(g.Estorno, c.estorno);
        EXPECT_EQ(g.ExtraApuracao, c.extra);
    }
    // A try block instead of EXPECT_THROW, because the wording of the message is checked too.
    // ADD_FAILURE is reached only if the constructor returns normally.
    try {
        TipoAjuste(QStringLiteral("ISS"));
        ADD_FAILURE() << "an unknown kind is refused";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(QString::fromStdString(e.what()),
                  QStringLiteral("Os Tipos de Apuração só podem ser :\"ICMS,ST,IPI,DIFAL\". Por favor verifique!"));
    }
}

// Sub-items arrive as decimals such as 2.18, which a double cannot hold exactly. Converting to the
// whole number 218 first lets the groups be matched by integer equality.
TEST(AjustesTipos, ReimbursementGroupsBySubItemInWholeHundredths) {
    const struct {
        double subItem;
        const char* tabela; // nullptr: no group
        // True where the group works with dates. It drives both the column check and the input
        // check below, so a group cannot show a date it does not take.
        bool datas;
    } casos[] = {{2.18, "Q25", false}, {7.30, "Q25", false}, {2.10, "Q26", true}, {2.11, "Q26", true},
                 {7.01, "Q27", false}, {7.02, "Q27", false}, {2.20, "Q28", false}, {7.45, "Q28", false},
                 {2.99, nullptr, false}, {7.03, nullptr, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.subItem);
        // The lookup returns a pointer and uses null for "no group". The table includes near
        // misses for that: 7.01 and 7.02 belong to Q27, but 7.03 belongs to nothing.
        const GrupoRessarcimento* g = GrupoRessarcimentoDe(CentesimosSubItem(c.subItem));
        if (!c.tabela) {
            EXPECT_EQ(g, nullptr);
            continue;
        }
        // Fatal on purpose, since the lines below dereference the group. A null here would
        // otherwise crash the run instead of failing one case.
        ASSERT_NE(g, nullptr);
        EXPECT_STREQ(g->TipoTabela, c.tabela);
        // One grid column, index 2, stands against two inputs, indexes 2 and 3. For 2.10 all three
        // are on; for 2.18 the column is off and the inputs may not both be on.
        EXPECT_EQ(g->Colunas[2], c.datas) << "the date column only in Q26";
        EXPECT_EQ(g->Entradas[2] && g->Entradas[3], c.datas) << "the date inputs only in Q26";
        EXPECT_TRUE(g->Colunas[4] && g->Entradas[4]) << "every group takes a value";
    }
    EXPECT_EQ(CentesimosSubItem(2.18), 218);
}

// First opens a list the way a user does, through a link of the detail screen, and then tries to
// build lists with one required argument missing at a time.
TEST_F(Ajustes, TheDetailLinksListTheirEntriesAndTheListsCannotBeOpenedWithoutTheirData) {
    ListaDemo demo;
    TF_ApuracaoIcmsIPIDetalhe& d = demo.em(Janeiro);
    ui::TestScript script;
    // Starting at -1 keeps "the callback never ran" apart from "the list was empty", which would
    // give 0.
    int linhas = -1, itens = -1;
    QString titulo;
    // Queued before the click because the callback runs while the list is on screen, and Cancel
    // then closes it. The ASSERT inside leaves only the lambda; the test goes on and fails on the
    // values still at -1.
    script.answer([&](QWidget* tela) {
        auto* lista = qobject_cast<TF_ApuracaoICMSCadHistorico*>(tela);
        ASSERT_NE(lista, nullptr);
        titulo = lista->windowTitle();
        linhas = lista->MainTable->recordCount();
        TF_ApuracaoICMSInserirCadHistorico* dialogo = lista->dialogo();
        // The entry dialog is never shown here, so the test does the wiring itself: it hands over
        // the list's entries first and reopens the documents afterwards.
        dialogo->MainTable = lista->MainTable;
        dialogo->Q_Documentos->close();
        dialogo->Q_Documentos->open();
        // Owned by the callback, so the documents dialog is destroyed before the list and its
        // entry dialog are closed.
        auto docs = std::make_unique<TF_ApuracaoICMSInserirDocumentos>(dialogo);
        docs->MainTable = dialogo->Q_Documentos;
        // Called directly to run the opening code without putting the dialog on screen; only after
        // it is the item query read.
        docs->FormShow(nullptr);
        itens = docs->Q_Itens->recordCount();
    }, ui::ModalResult::Cancel);
    // The link is identified by its label's name. Label15 must lead to the other-debits caption,
    // and the list's title is that caption with "Detalhes" in front.
    d.DetalheAjusteClick(QStringLiteral("Label15"));
    EXPECT_EQ(titulo, QStringLiteral("Detalhes Outros Débitos - ICMS"));
    EXPECT_EQ(linhas, 1);
    EXPECT_EQ(itens, 2);
    EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();

    // The creation refusals.
    const struct {
        const char* tipo;
        const char* detalhe;
        // Zero counts as missing for both numbers. Each case leaves exactly one argument empty or
        // zero, so the message can only come from that one.
        int empresa, id;
        const char* erro;
    } recusas[] = {{"", "Outros Débitos - ICMS", 1, 1, "Campos não foram preenchidos.(Tipo)"},
                   {"ICMS", "", 1, 1, "Campos não foram preenchidos.(Detalhe)"},
                   {"ICMS", "Outros Débitos - ICMS", 0, 1, "Código da empresa é obrigatório"},
                   {"ST", "Outros Débitos - ICMS ST", 1, 0, "Id da Apuração é obrigatório"}};
    for (const auto& r : recusas) {
        try {
            // The object exists only if the constructor accepts its arguments. A throw jumps to
            // the handler below, where the exact message is compared.
            TF_ApuracaoICMSCadHistorico lista(nullptr, QString::fromUtf8(r.tipo), QString::fromUtf8(r.detalhe),
                                              r.empresa, r.id, 0);
            ADD_FAILURE() << r.erro;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromStdString(e.what()), QString::fromUtf8(r.erro));
        }
        // When a constructor throws, the destructor of that class does not run. The global pointer
        // therefore must not be left set by a refused list, or later code would reach an object
        // that was never finished.
        EXPECT_FALSE(F_ApuracaoICMSCadHistorico);
    }
}

namespace {
// Adds an entry through the list as its dialog would save it: the new row, the user's fields, the post.
void novaEntrada(TF_ApuracaoICMSCadHistorico& lista, double historico, double valor) {
    // Must precede Grava, which works on the dialog's own MainTable. Here the dialog is not opened
    // through the list's buttons, so nothing else in this helper assigns it.
    lista.dialogo()->MainTable = lista.MainTable;
    db::Query& t = *lista.MainTable;
    t.insert();
    t.fieldByName(QStringLiteral("Código")).setAsFloat(historico);
    t.fieldByName(QStringLiteral("Valor")).setAsFloat(valor);
    // The fourth character is 0, the kind of the other-debits lists. This helper therefore suits
    // only those lists, and its callers keep to that caption; a credit list would refuse the code.
    t.fieldByName(QStringLiteral("CODIGO_AJUSTE")).setAsString(QStringLiteral("RJ000001"));
    lista.dialogo()->Grava();
}
} // namespace

// A typed adjustment code names its kind by its fourth character; the dialog refuses one of another kind than
// the list it is entered in, so that the entry counts on the screen where the file declares it.
TEST_F(Ajustes, ATypedCodeOfAnotherKindThanItsListIsRefused) {
    const struct {
        const char* tipo;
        const char* detalhe;
        double historico;
        // Read the fourth character against the caption: 0 other debits, 1 reversal of credits, 2
        // other credits, 4 deductions, 5 extra-assessment. SP020010 has 2 there and is refused
        // among debits, while SP000210 has 0 and is accepted; the digits after it play no part in
        // these cases.
        const char* codigo;
        bool aceito;
    } casos[] = {
        {"ICMS", "Outros Débitos - ICMS", 9, "SP020010", false},
        {"ICMS", "Outros Débitos - ICMS", 9, "SP000210", true},
        {"ICMS", "Outros Créditos - ICMS", 7, "SP010304", false},
        {"ICMS", "Outros Créditos - ICMS", 7, "SP020704", true},
        {"ICMS", "Estorno de Créditos - ICMS", 3, "SP010399", true},
        {"ICMS", "Deduções - ICMS", 5, "SP000001", false},
        {"ICMS", "Deduções - ICMS", 5, "SP041499", true},
        {"ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", 6, "SP000299", false},
        {"ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", 6, "SP050299", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.detalhe) + " " + c.codigo);
        // The note text marks the rows of this test. Removing the one left by an accepted case
        // lets the count at the end of each case be exactly 1 or 0.
        sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms_item WHERE observacao = 'tipo do código'"));
        TF_ApuracaoICMSCadHistorico lista(nullptr, QLatin1String(c.tipo), QString::fromUtf8(c.detalhe), 1,
                                          int(Janeiro), 0);
        // Fills the row by hand instead of calling novaEntrada, which sets a fixed adjustment code
        // and no note.
        lista.dialogo()->MainTable = lista.MainTable;
        db::Query& t = *lista.MainTable;
        t.insert();
        t.fieldByName(QStringLiteral("Código")).setAsFloat(c.historico);
        t.fieldByName(QStringLiteral("Valor")).setAsFloat(10);
        t.fieldByName(QStringLiteral("Observação")).setAsString(QStringLiteral("tipo do código"));
        t.fieldByName(QStringLiteral("CODIGO_AJUSTE")).setAsString(QLatin1String(c.codigo));
        ui::TestScript script;
        // An accepted code must also be silent. No answer is queued on this branch and no text may
        // have been shown.
        if (c.aceito) {
            lista.dialogo()->Grava();
            EXPECT_EQ(textosMostrados(script), QStringList());
        } else {
            // The refusal shows a message first and aborts afterwards, so the Ok has to be waiting
            // before Grava is called.
            script.answer(ui::ModalResult::Ok);
            EXPECT_THROW(lista.dialogo()->Grava(), ui::Abort);
            // Fatal because first() on an empty list is undefined. Only the start of the message
            // is compared, up to the code it names.
            ASSERT_EQ(textosMostrados(script).size(), 1);
            EXPECT_TRUE(textosMostrados(script).first().startsWith(
                QStringLiteral("O Código Ajuste %1 não é do tipo deste lançamento").arg(QLatin1String(c.codigo))));
        }
        // Read from the database and not from the list, where a refused row may still be pending.
        // The count comes back as text, hence the comparison with "1" and "0".
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item "
                                       "WHERE observacao = 'tipo do código'")),
                  c.aceito ? QStringLiteral("1") : QStringLiteral("0"));
    }
}

// Checks both directions for each state row: an entry made in its list carries that row's
// identifier, and the list of the counterpart row does not show it.
TEST_F(Ajustes, StAndDifalEntriesLandOnTheirOwnStateRowAndPeriodFromPrincipalAndPartialLists) {
    const ParcialComEstados e = criaEstados();
    const struct {
        const char* tipo;
        double id;
        // Passed as the last constructor argument: 1 when the row belongs to the partial period, 0
        // for the principal.
        int parcial;
        const char* conferencia; // the new entry's row and period
        const char* esperado;
    } casos[] = {
        {"ST", e.stPrincipal, 0,
         "SELECT concat(id_apuracao_icms_st, '/', id_apuracao_icms) FROM korva_fis.apuracao_icms_st_item", "801/1"},
        {"ST", e.stParcial, 1,
         "SELECT concat(id_apuracao_icms_st, '/', id_apuracao_icms) FROM korva_fis.apuracao_icms_st_item", "802/900"},
        {"DIFAL", e.difalPrincipal, 0, "SELECT concat(id_apuracao_difal) FROM korva_fis.apuracao_difal_item", "811"},
        {"DIFAL", e.difalParcial, 1, "SELECT concat(id_apuracao_difal) FROM korva_fis.apuracao_difal_item", "812"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.parcial ? " partial" : " principal"));
        // Both entry tables are emptied because the check query has no WHERE clause. After one
        // insert it can return only the new entry, such as "802/900" for the partial ST row.
        sql(QStringLiteral("DELETE FROM korva_fis.apuracao_icms_st_item; DELETE FROM korva_fis.apuracao_difal_item"));
        {
            // The inner block ends this list's life before the counterpart's list is created
            // below, so two lists are never alive together in a case.
            TF_ApuracaoICMSCadHistorico lista(nullptr, QLatin1String(c.tipo), QStringLiteral("Outros Débitos"), 1,
                                              int(c.id), c.parcial);
            novaEntrada(lista, 9, 25);
            // Reopening reads the rows again through the list's own query, so the count proves
            // that its filter finds the saved entry and not just that the row is still in memory.
            lista.MainTable->close();
            lista.MainTable->open();
            EXPECT_EQ(lista.MainTable->recordCount(), 1) << "the list shows it";
        }
        EXPECT_EQ(valor(QString::fromUtf8(c.conferencia)), QLatin1String(c.esperado));
        // The other row's list does not.
        const double outro = c.id == e.stPrincipal ? e.stParcial : c.id == e.stParcial ? e.stPrincipal
                             : c.id == e.difalPrincipal ? e.difalParcial : e.difalPrincipal;
        // The flag is flipped along with the identifier. The case 801 with flag 0 is followed by
        // the list of 802 with flag 1, which must be empty because both tables were cleared.
        TF_ApuracaoICMSCadHistorico lista(nullptr, QLatin1String(c.tipo), QStringLiteral("Outros Débitos"), 1,
                                          int(outro), 1 - c.parcial);
        EXPECT_EQ(lista.MainTable->recordCount(), 0);
    }
}

// Each kind writes a new entry and then a change of it through its own statements: the history, note, value
// and adjustment code land on the row of the list's identifier, and the list shows the change.
TEST_F(Ajustes, EachKindSavesANewEntryAndItsChange) {
    const ParcialComEstados e = criaEstados();
    const struct {
        const char* tipo;
        double id;
        const char* linha; // the saved entry (an IPI entry keeps no adjustment code)
        // concat_ws skips nulls, so a missing value shortens the text. The IPI line reads
        // "1|revisto|40.00|1" with four parts from five columns because its adjustment code is
        // null.
        const char* esperado;
    } casos[] = {
        {"ICMS", Janeiro,
         "SELECT concat_ws('|', id_historico_icms, observacao, valor, codigo_ajuste, origem, id_apuracao_icms) "
         "FROM korva_fis.apuracao_icms_item WHERE observacao = 'revisto'",
         "9|revisto|40.00|RJ000002|M|1"},
        {"IPI", Janeiro,
         "SELECT concat_ws('|', id_historico_ipi, observacao, valor, codigo_ajuste, id_apuracao_ipi) "
         "FROM korva_fis.apuracao_ipi_item WHERE observacao = 'revisto'",
         "1|revisto|40.00|1"},
        {"ST", e.stParcial,
         "SELECT concat_ws('|', id_historico_icms, observacao, valor, codigo_ajuste, id_apuracao_icms_st, "
         "id_apuracao_icms) FROM korva_fis.apuracao_icms_st_item WHERE observacao = 'revisto'",
         "9|revisto|40.00|RJ000002|802|900"},
        {"DIFAL", e.difalPrincipal,
         "SELECT concat_ws('|', id_historico_icms, observacao, valor, codigo_ajuste, id_apuracao_difal) "
         "FROM korva_fis.apuracao_difal_item WHERE observacao = 'revisto'",
         "9|revisto|40.00|RJ000002|811"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // IPI keeps its histories in a table of its own, so the new entry needs a number from
        // there: 1 instead of 9.
        const bool ipi = QLatin1String(c.tipo) == QLatin1String("IPI");
        // Only the partial ST row needs the flag 1; the other three cases belong to the principal
        // period.
        TF_ApuracaoICMSCadHistorico lista(nullptr, QLatin1String(c.tipo), QStringLiteral("Outros Débitos"), 1,
                                          int(c.id), c.id == e.stParcial ? 1 : 0);
        // The demo's own entries may already be listed, so the count is compared with this
        // starting value and not with a fixed number.
        const int antes = lista.MainTable->recordCount();
        novaEntrada(lista, ipi ? 1 : 9, 25);
        db::Query& t = *lista.MainTable;
        // Relies on the new entry still being the current row after novaEntrada has saved it. If
        // the save moved the position, this would change some other entry.
        t.edit();
        t.fieldByName(QStringLiteral("Valor")).setAsFloat(40);
        t.fieldByName(QStringLiteral("Observação")).setAsString(QStringLiteral("revisto"));
        // Clears the code that novaEntrada typed when the kind is IPI. For the rest it switches to
        // a second code, so the update is seen to write this column too.
        t.fieldByName(QStringLiteral("CODIGO_AJUSTE")).setAsString(ipi ? QString() : QStringLiteral("RJ000002"));
        lista.dialogo()->Grava();
        EXPECT_EQ(valor(QString::fromUtf8(c.linha)), QLatin1String(c.esperado));
        t.close();
        t.open();
        // One more than before, not two: saving the change must update the entry and not insert
        // another.
        EXPECT_EQ(t.recordCount(), antes + 1);
        // Collects the value of each row with the new note. Comparing the whole list proves that
        // just one row was changed; the field gives "40" where the SQL text gave "40.00".
        QStringList revistas;
        for (t.first(); !t.eof(); t.next())
            if (t.fieldByName(QStringLiteral("Observação")).asString() == QLatin1String("revisto"))
                revistas << t.fieldByName(QStringLiteral("Valor")).asString();
        EXPECT_EQ(revistas, QStringList{QStringLiteral("40")});
    }
}

// Each kind looks a typed history up, and offers histories to pick, in its own history table and only among
// the histories of its group that it admits: EFD/GIA ones for ICMS, ST and DIFAL, and under the
// extra-assessment caption only extra-assessment ones.
TEST_F(Ajustes, EachKindLooksUpAndOffersOnlyTheHistoriesItAdmits) {
    const ParcialComEstados e = criaEstados();
    // Each of the other three differs from 9901 in one respect: 9902 is outside the EFD/GIA, 9903
    // is a credit, 9904 is extra-assessment. A wrong answer thus points at the condition that
    // failed.
    sql(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, tipo, estorno, efd_gia, "
                       "extra_apuracao) VALUES (9901, 'Débito', 'D', 0, 1, 0), (9902, 'Débito fora da EFD', 'D', 0, 0, 0), "
                       "(9903, 'Crédito', 'C', 0, 1, 0), (9904, 'Débito extra-apuração', 'D', 0, 1, 1)"));
    // These exist only in the IPI table. 9911 is a proper debit there, yet the ICMS list must
    // refuse it, which shows that the lookup does not cross tables.
    sql(QStringLiteral("INSERT INTO korva_fis.historico_ipi (id_historico_ipi, descricao, tipo, estorno) "
                       "VALUES (9911, 'Débito', 'D', 0), (9912, 'Crédito', 'C', 0)"));
    const struct {
        const char* tipo;
        const char* detalhe;
        double id;
        // 9904 is admitted under the ordinary debit captions too. The extra-assessment caption
        // narrows the choice, whereas the ordinary one does not exclude extra-assessment
        // histories.
        QList<double> admitidos;
        QList<double> recusados;
    } casos[] = {
        {"ICMS", "Outros Débitos - ICMS", Janeiro, {9901, 9904}, {9902, 9903, 9911}},
        {"ICMS", "Valores recolhidos ou a recolher extra-apuração - ICMS", Janeiro, {9904}, {9901, 9902, 9903}},
        {"IPI", "Outros Débitos - IPI", Janeiro, {9911}, {9912, 9901}},
        {"ST", "Outros Débitos - ICMS ST", e.stPrincipal, {9901, 9904}, {9902, 9903}},
        {"DIFAL", "Outros Débitos - DIFAL", e.difalPrincipal, {9901, 9904}, {9902, 9903}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.detalhe);
        TF_ApuracaoICMSCadHistorico lista(nullptr, QLatin1String(c.tipo), QString::fromUtf8(c.detalhe), 1, int(c.id),
                                          0);
        TF_ApuracaoICMSInserirCadHistorico& d = *lista.dialogo();
        d.MainTable = lista.MainTable;
        // The code is typed into a row being edited, so a new one is started. It is never saved
        // and is dropped at the end of the case.
        lista.MainTable->insert();
        // Plays the user typing a code and leaving the field. It returns the texts shown when the
        // lookup found nothing and an empty list when a history was found; the queued Ok is used
        // only if a message appears.
        const auto procura = [&](double historico) {
            lista.MainTable->fieldByName(QStringLiteral("Código")).setAsFloat(historico);
            ui::TestScript script;
            script.answer(ui::ModalResult::Ok);
            d.edt_CodigoExit();
            return d.Q_Historico->isEmpty() ? textosMostrados(script) : QStringList();
        };
        // Runs the dialog's picker query on the named database connection without opening the
        // picker, which gives the full set offered to compare with the typed lookups.
        db::Query picker(nullptr, QStringLiteral("Data_Base"));
        picker.sql().setText(d.SQLConsulta);
        picker.open();
        QList<double> oferecidos;
        for (; !picker.eof(); picker.next())
            oferecidos << picker.fieldByName(QStringLiteral("Código")).asFloat();
        // Typed lookup and picker are checked side by side, so they cannot drift apart: a number
        // that may be typed must also be offered, and a refused one must not.
        for (double h : c.admitidos) {
            EXPECT_EQ(procura(h), QStringList()) << h;
            EXPECT_TRUE(oferecidos.contains(h)) << h;
        }
        for (double h : c.recusados) {
            EXPECT_EQ(procura(h), QStringList{QStringLiteral("Histórico não cadastrado.")}) << h;
            EXPECT_FALSE(oferecidos.contains(h)) << h;
        }
        // Ends the pending insert before the list goes out of scope, so that no unsaved row is
        // left when its query is closed.
        lista.MainTable->cancel();
    }
}

TEST_F(Ajustes, AClosedPeriodRefusesNewChangeAndDeleteForEveryKind) {
    const ParcialComEstados e = criaEstados();
    // The ST and DIFAL state rows start without entries. One is added to each because every list
    // below is expected to hold exactly one, including the FCP row 813.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_st_item (id_apuracao_icms_st, id_apuracao_icms, "
                       "id_historico_icms, valor) VALUES (801, 1, 9, 10)"));
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_difal_item (id_apuracao_difal, id_historico_icms, valor) "
                       "VALUES (811, 9, 10), (813, 9, 10)"));
    // Only the period itself is marked. The state rows have no closing fields here, so their lists
    // have to find out through the period they belong to.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'KORVA', "
                       "data_fechamento = TIMESTAMP '2023-02-05 10:00' WHERE id_apuracao_icms = 1"));
    const struct {
        const char* tipo;
        const char* detalhe;
        double id;
    } casos[] = {{"ICMS", "Outros Débitos - ICMS", Janeiro},
                 {"IPI", "Deduções - IPI", Janeiro},
                 {"ST", "Outros Débitos - ICMS ST", e.stPrincipal},
                 {"DIFAL", "Outros Débitos - DIFAL", e.difalPrincipal},
                 {"FCP", "Outros Débitos - FCP", 813}};
    // Adds up the four entry tables. It catches an insertion or deletion in whichever table a kind
    // writes to, though not a changed value.
    const QString contagem = QStringLiteral(
        "SELECT (SELECT count(*) FROM korva_fis.apuracao_icms_item) + (SELECT count(*) FROM korva_fis.apuracao_ipi_item)"
        " + (SELECT count(*) FROM korva_fis.apuracao_icms_st_item) + (SELECT count(*) FROM korva_fis.apuracao_difal_item)");
    // The local string has the same name as the fixture's method and hides it, hence the explicit
    // this.
    const int antes = this->contagem(contagem);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        TF_ApuracaoICMSCadHistorico lista(nullptr, QLatin1String(c.tipo), QString::fromUtf8(c.detalhe), 1, int(c.id), 0);
        // A row must be current, otherwise the change and deletion buttons could stop for lack of
        // an entry and not because the period is closed.
        ASSERT_EQ(lista.MainTable->recordCount(), 1);
        EXPECT_TRUE(lista.ApuracaoFechada());
        ui::TestScript script;
        // One Ok for each of the three clicks below, as each shows its own message before it
        // aborts.
        script.answer(ui::ModalResult::Ok).answer(ui::ModalResult::Ok).answer(ui::ModalResult::Ok);
        EXPECT_THROW(lista.B_NovoClick(), ui::Abort);
        EXPECT_THROW(lista.B_AlteraClick(), ui::Abort);
        EXPECT_THROW(lista.B_ExcluiClick(), ui::Abort);
        const QString fechada = QStringLiteral("Apuração já está fechada.");
        EXPECT_EQ(textosMostrados(script), (QStringList{fechada, fechada, fechada}));
        // The title is checked on the first message only. value(0) yields a default entry when
        // nothing was shown, so this line fails without reading past the end.
        EXPECT_EQ(script.shown().value(0).title, QStringLiteral("Informação"));
    }
    EXPECT_EQ(this->contagem(contagem), antes);
    // The same lists of the open partial period are open.
    TF_ApuracaoICMSCadHistorico parcial(nullptr, QStringLiteral("ST"), QStringLiteral("Outros Débitos - ICMS ST"), 1,
                                        int(e.stParcial), 1);
    // The partial period 900 was never closed. Closing the principal must not spread to the lists
    // of its partials.
    EXPECT_FALSE(parcial.ApuracaoFechada());
}

TEST_F(Ajustes, AnAutomaticEntrySurvivesNoAndDeletingAnEntryTakesItsChildRows) {
    // The flag makes deletion ask an extra question first. It is set by history number, so the
    // credit entry deleted at the end is not touched by it.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms_item SET automatico = 1 WHERE id_historico_icms = 9"));
    const QString filhos = QStringLiteral(
        "SELECT (SELECT count(*) FROM korva_fis.historico_icms_doc) + (SELECT count(*) FROM "
        "korva_fis.historico_icms_doc_itens) + (SELECT count(*) FROM korva_fis.historico_icms_inf_adicionais)");
    // Four is one document, its two items and one row of additional information. Checked
    // beforehand so that the zero after the deletion means something.
    ASSERT_EQ(contagem(filhos), 4);
    TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), 1,
                                      int(Janeiro), 0);
    ASSERT_EQ(lista.MainTable->recordCount(), 1);
    const QString automatica = QStringLiteral(
        "Este registro foi gerado automaticamente pelo processo de apuração. Confirma a exclusão?");
    {
        ui::TestScript script;
        // Answering No to the first question aborts, while No to the second one below simply
        // returns. The two ways out differ, so the first click is wrapped in EXPECT_THROW and the
        // second is not.
        script.answer(ui::ModalResult::No);
        EXPECT_THROW(lista.B_ExcluiClick(), ui::Abort);
        // Added to the same script, whose shown texts keep accumulating. After both clicks the
        // list holds three texts: the automatic warning twice and the deletion question once.
        script.answer(ui::ModalResult::Yes).answer(ui::ModalResult::No);
        lista.B_ExcluiClick();
        // The deletion question names the entry it is about.
        const QString fundamentacao = valor(QStringLiteral(
            "SELECT descricao_fundamentacao_legal FROM korva_fis.historico_icms WHERE id_historico_icms = 9"));
        EXPECT_EQ(textosMostrados(script),
                  (QStringList{automatica, automatica,
                               QStringLiteral("Deseja excluir registro?\r\n\r\nCódigo: 9 - %1\r\nValor: 500,00")
                                   .arg(fundamentacao)}));
    }
    // Neither No may have removed the entry. The children are counted again only after the real
    // deletion.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_historico_icms = 9")), 1);
    {
        ui::TestScript script;
        // The automatic entry needs two confirmations in this order, first the warning and then
        // the deletion question.
        script.answer(ui::ModalResult::Yes).answer(ui::ModalResult::Yes);
        lista.B_ExcluiClick();
    }
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_historico_icms = 9")), 0);
    EXPECT_EQ(contagem(filhos), 0);

    // A reimbursement goes with its entry too (the demo's February reimbursements stay).
    const QString ressarcimentos = QStringLiteral("SELECT count(*) FROM korva_fis.ressarcimento");
    const int antes = contagem(ressarcimentos);
    // Has to be counted before the deletion: the join goes through the entry, so once the entry is
    // gone it would find nothing.
    const int deJaneiro = contagem(QStringLiteral("SELECT count(*) FROM korva_fis.ressarcimento r JOIN "
                                                  "korva_fis.apuracao_icms_item i USING (id_apuracao_icms_item) "
                                                  "WHERE i.id_apuracao_icms = 1"));
    ASSERT_GT(deJaneiro, 0);
    TF_ApuracaoICMSCadHistorico creditos(nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Créditos - ICMS"),
                                         1, int(Janeiro), 0);
    ui::TestScript script;
    // A single Yes is enough here, since the update above flagged only history 9 as automatic and
    // this entry has history 7.
    script.answer(ui::ModalResult::Yes);
    creditos.B_ExcluiClick();
    // The expected drop is exactly January's share. A deletion that took too much would also
    // remove February's rows and give a smaller number.
    EXPECT_EQ(contagem(ressarcimentos), antes - deJaneiro);
}

TEST_F(Ajustes, APrincipalsCopyOfAPartialEntryCanBeOpenedButNotDeleted) {
    criaEstados();
    // The entry typed in the partial period. It comes first because the principal's copy below
    // refers to it by its key, 9001.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                       "id_historico_icms, valor, origem) VALUES (9001, 900, 4, 12, 'M')"));
    // What makes 9002 a copy is its last column, which names the partial entry 9001. Otherwise it
    // looks like an ordinary entry of period 1 with the same history and value.
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                       "id_historico_icms, valor, origem, id_apuracao_icms_item_parcial) VALUES (9002, 1, 4, 12, 'M', 9001)"));
    TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QStringLiteral("Estorno de Débitos - ICMS"), 1,
                                      int(Janeiro), 0);
    // The list is put on screen before the states of its buttons are read.
    lista.show();
    ASSERT_EQ(lista.MainTable->recordCount(), 1);
    // The toolbar button and the menu action are separate ways to delete, so both have to be off.
    // Opening the entry stays possible.
    EXPECT_FALSE(lista.B_Exclui->isEnabled());
    EXPECT_FALSE(lista.Exclui1->isEnabled());
    EXPECT_TRUE(lista.B_Altera->isEnabled());
    EXPECT_TRUE(lista.B_Sair->isEnabled());
    // Both start as false, the failing answer, so the test cannot pass if the callback never runs.
    bool gravaDesligado = false, sairLigado = false;
    ui::TestScript script;
    // The button states are taken while the dialog is open. Saving must be off, but leaving must
    // stay possible or the user would be stuck in it.
    script.answer([&](QWidget*) {
        gravaDesligado = !lista.dialogo()->Grava1->isEnabled();
        sairLigado = lista.dialogo()->B_Sair->isEnabled();
    }, ui::ModalResult::Cancel);
    lista.B_AlteraClick();
    EXPECT_TRUE(gravaDesligado);
    EXPECT_TRUE(sairLigado);
    lista.hide();
    EXPECT_TRUE(script.failures().isEmpty());
}

TEST_F(Ajustes, DeletingAPartialEntryTakesThePrincipalsCopy) {
    criaEstados();
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                       "id_historico_icms, valor, origem) VALUES (9001, 900, 4, 12, 'M')"));
    sql(QStringLiteral("INSERT INTO korva_fis.apuracao_icms_item (id_apuracao_icms_item, id_apuracao_icms, "
                       "id_historico_icms, valor, origem, id_apuracao_icms_item_parcial) VALUES (9002, 1, 4, 12, 'M', 9001)"));
    // The same pair of rows seen from the other side: period 900 with the partial flag 1, whose
    // list shows the original 9001.
    TF_ApuracaoICMSCadHistorico parcial(nullptr, QStringLiteral("ICMS"), QStringLiteral("Estorno de Débitos - ICMS"),
                                        1, 900, 1);
    ui::TestScript sim;
    sim.answer(ui::ModalResult::Yes);
    parcial.B_ExcluiClick();
    // Both rows have history 4 and the count ignores the period, so zero means that 9001 and its
    // copy 9002 are gone.
    EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE id_historico_icms = 4")), 0);
}

TEST_F(Ajustes, ReimbursementIsAddedByTheHistorysGroup) {
    ListaDemo demo;
    ASSERT_TRUE(demo.vaiPara(Janeiro));
    // A history without a sub-item cannot lead to any reimbursement group. It is a debit inside
    // the EFD/GIA, so the dialog still finds it and gets as far as the message.
    sql(QStringLiteral("INSERT INTO korva_fis.historico_icms (id_historico_icms, descricao, codigo_subitem, tipo, "
                       "estorno, efd_gia) VALUES (50, 'Sem subitem', NULL, 'D', 0, 1)"));
    const struct {
        double historico;
        const char* detalhe;
        const char* tabela;   // nullptr: nothing added
        QString mensagem;     // shown instead
        // Only the Q26 case expects dates. They are never typed in this test, so January's first
        // and last day must be filled in by the dialog.
        bool datas;
    } casos[] = {
        {7, "Outros Créditos - ICMS", "Q25", {}, false},
        {8, "Outros Créditos - ICMS", "Q27", {}, false},
        {9, "Outros Débitos - ICMS", "Q26", {}, true},
        {10, "Outros Débitos - ICMS", "Q28", {}, false},
        {1, "Outros Débitos - ICMS", nullptr, {}, false},
        {50, "Outros Débitos - ICMS", nullptr, QStringLiteral("Não existe SubItem para ressarcimento!"), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.historico);
        TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QString::fromUtf8(c.detalhe), 1,
                                          int(Janeiro), 0);
        TF_ApuracaoICMSInserirCadHistorico& d = *lista.dialogo();
        d.MainTable = lista.MainTable;
        lista.MainTable->insert();
        lista.MainTable->fieldByName(QStringLiteral("Código")).setAsFloat(c.historico);
        lista.MainTable->fieldByName(QStringLiteral("Valor")).setAsFloat(80);
        // The code has to match the list's kind or saving would refuse it: fourth character 2 for
        // the credit captions, 0 for the debit ones.
        lista.MainTable->fieldByName(QStringLiteral("CODIGO_AJUSTE"))
            .setAsString(QString::fromUtf8(c.detalhe).contains(QStringLiteral("Créditos")) ? QStringLiteral("SP020001")
                                                                                           : QStringLiteral("SP000001"));
        // Called once the history number is in the row, because the opening code looks the history
        // up. The check below makes sure it was found before its sub-item is used.
        d.FormShow(nullptr);
        ASSERT_FALSE(d.Q_Historico->isEmpty());
        ui::TestScript script;
        if (!c.mensagem.isEmpty()) {
            script.answer(ui::ModalResult::Ok);
            EXPECT_THROW(d.B_AdicionaClick(), ui::Abort);
        } else {
            d.B_AdicionaClick();
            // Clears the text box first and then writes the amount to the field behind the query,
            // so the saved 80 does not depend on what the box held. Skipped when no reimbursement
            // row was added.
            if (c.tabela)
                d.edt_ValorRessarcimento->setText(QString()), d.Q_Ressarcimento->fieldByName(QStringLiteral("VALOR")).setAsFloat(80);
            // Also called for history 1, where nothing was added: saving must then store no row,
            // which the empty result below confirms.
            d.B_GravaRessarcimentoClick();
        }
        EXPECT_EQ(textosMostrados(script), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        const double chave = lista.MainTable->fieldByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).asFloat();
        // concat turns nulls into nothing but keeps the two separating spaces. Without dates the
        // text is therefore "Q25" followed by two spaces, and with no row at all it is empty.
        const QString r = valor(QStringLiteral("SELECT concat(tipo_tabela, ' ', data_inicial, ' ', data_final) "
                                               "FROM korva_fis.ressarcimento WHERE id_apuracao_icms_item = %1")
                                    .arg(chave));
        if (!c.tabela) {
            EXPECT_EQ(r, QString());
            continue;
        }
        EXPECT_EQ(r, QLatin1String(c.tabela) +
                         (c.datas ? QStringLiteral(" 2023-01-01 2023-01-31") : QStringLiteral("  ")));
        // A reimbursement refers to its entry by key, so adding one to a new entry has to save
        // that entry first, even though the user has not pressed save.
        EXPECT_EQ(contagem(QStringLiteral("SELECT count(*) FROM korva_fis.apuracao_icms_item WHERE "
                                          "id_apuracao_icms_item = %1").arg(chave)),
                  1)
            << "the entry is stored before its reimbursement";
    }
}

TEST_F(Ajustes, DocumentsAreRefusedWithoutNumberModelIssuerOrDate) {
    TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), 1,
                                      int(Janeiro), 0);
    TF_ApuracaoICMSInserirCadHistorico& d = *lista.dialogo();
    d.MainTable = lista.MainTable;
    d.Q_Documentos->close();
    d.Q_Documentos->open();
    const struct {
        // The one field each case spoils after the others have been given valid values, so the
        // message can be traced to it alone.
        const char* campo;
        // An empty QVariant clears the field. The number is tried both empty and as zero, because
        // either has to be refused.
        QVariant valor;
        const char* mensagem;
    } casos[] = {
        {"NUMERO_DOCUMENTO", QVariant(), "O Número do Documento é obrigatório e/ou não pode ser zero."},
        {"NUMERO_DOCUMENTO", 0, "O Número do Documento é obrigatório e/ou não pode ser zero."},
        {"MODELO", QVariant(), "Atenção. É obrigatório informar o Modelo do documento. Por Favor, Verifique!"},
        {"ID_ENTIDADE_EMITENTE", QVariant(), "É obrigatorio informar o Emitente/Destinatário. Por Favor, Verifique!"},
        {"EMISSAO", QVariant(), "É obrigatório informar a Data de Emissão. Por Favor, Verifique!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        db::Query& q = *d.Q_Documentos;
        q.insert();
        // A new document starts as type E with today's date before anything is typed. The EMISSAO
        // case therefore has to clear the date to provoke its message.
        EXPECT_EQ(q.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("E"));
        EXPECT_EQ(q.fieldByName(QStringLiteral("EMISSAO")).asDate(), QDate::currentDate());
        q.fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).setAsFloat(77);
        q.fieldByName(QStringLiteral("MODELO")).setAsFloat(19);
        q.fieldByName(QStringLiteral("ID_ENTIDADE_EMITENTE")).setAsFloat(1);
        q.fieldByName(QLatin1String(c.campo)).setValue(c.valor);
        ui::TestScript script;
        script.answer(ui::ModalResult::Ok);
        // The rules are enforced when the row is posted, so they hold for anything that writes
        // through this query and not only for the dialog's save button.
        EXPECT_THROW(q.post(), ui::Abort);
        EXPECT_EQ(textosMostrados(script), QStringList{QString::fromUtf8(c.mensagem)});
        // A refused post leaves the row in the middle of its insertion. Dropping it lets the next
        // case begin with a fresh one.
        q.cancel();
    }
}

TEST_F(Ajustes, AnItemValueAboveTheEntrysValueIsRefusedAndBlocksSaveAndExit) {
    TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), 1,
                                      int(Janeiro), 0);
    TF_ApuracaoICMSInserirCadHistorico& d = *lista.dialogo();
    d.MainTable = lista.MainTable;
    d.Q_Documentos->close();
    d.Q_Documentos->open();
    ASSERT_EQ(d.Q_Documentos->recordCount(), 1);
    // Declared after the list, so it is destroyed first, while the entry dialog and query it works
    // on still exist.
    TF_ApuracaoICMSInserirDocumentos docs(&d);
    docs.MainTable = d.Q_Documentos;
    docs.FormShow(nullptr);
    ASSERT_EQ(docs.Q_Itens->recordCount(), 2);
    // The footer adds the adjustment column of the two items, 200 and 150. The refusal below
    // starts from these same amounts.
    EXPECT_DOUBLE_EQ(docs.CXG_ItensDBTableView1->footerSum(docs.CXG_ItensDBTableView1Column3), 350);
    QAbstractItemModel* m = docs.CXG_ItensDBTableView1->model();
    // A column number whose name hides the fixture's method, which is why the reads below are
    // written with this.
    const int valor = docs.CXG_ItensDBTableView1Column3->index();
    const QString itens = QStringLiteral("SELECT string_agg(concat(valor_ajuste), ' ' ORDER BY id_doc_item) "
                                         "FROM korva_fis.historico_icms_doc_itens");

    ui::TestScript script;
    // Three messages are expected: one for the value that is too high, one for the save attempt
    // and one for the exit attempt.
    script.answer(ui::ModalResult::Ok).answer(ui::ModalResult::Ok).answer(ui::ModalResult::Ok);
    // 400 for the first item plus 150 for the second is 550, above the entry's 500. The model
    // refuses the edit by returning false.
    EXPECT_FALSE(m->setData(m->index(0, valor), QStringLiteral("400")));
    EXPECT_EQ(this->valor(itens), QStringLiteral("200.00 150.00")) << "nothing is written";
    // The table still holds 200, but the field in memory is now empty. That gap blocks both save
    // and exit below until a valid amount is entered.
    EXPECT_TRUE(docs.Q_Itens->fieldByName(QStringLiteral("VALOR_AJUSTE")).isNull());
    EXPECT_THROW(docs.B_GravaClick(), ui::Abort);
    EXPECT_THROW(docs.B_SairClick(), ui::Abort);
    EXPECT_EQ(textosMostrados(script),
              (QStringList{QStringLiteral("A Soma dos Itens (R$550) Não pode ser maior do que o Valor do Ajuste (R$500)"),
                           QStringLiteral("Existem itens sem Valor de Ajuste. Por Favor, Verifique!"),
                           QStringLiteral("Existem itens sem Valor de Ajuste. Por Favor, Verifique!")}));

    // 300 plus 150 is 450 and fits within 500. The edit reaches the table at once, without the
    // save button, as the next read shows.
    EXPECT_TRUE(m->setData(m->index(0, valor), QStringLiteral("300")));
    EXPECT_EQ(this->valor(itens), QStringLiteral("300.00 150.00"));
    EXPECT_EQ(script.shown().size(), 3) << "no further message";
}

// Each of the entry's lists writes its own table: a new row, a change and a deletion reach that row alone.
TEST_F(Ajustes, ReimbursementsInformationAndDocumentsAreStoredChangedAndDeleted) {
    TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), 1,
                                      int(Janeiro), 0);
    TF_ApuracaoICMSInserirCadHistorico& d = *lista.dialogo();
    d.MainTable = lista.MainTable;
    // Becomes the type of each new reimbursement. The new values below do not include it, yet the
    // stored text begins with Q26.
    d.Tipo_Tabela = QStringLiteral("Q26");
    using Campos = std::initializer_list<std::pair<const char*, QVariant>>;
    const struct {
        // A pointer to member, so that one loop can run the same steps on three different queries
        // of the dialog. It is resolved against d in each case.
        db::Query* TF_ApuracaoICMSInserirCadHistorico::*query;
        const char* tabela;
        const char* chave;
        const char* colunas; // what the check reads of a row (concat_ws leaves out the empty ones)
        Campos novos;
        // Only the fields that change. The stored text must still show the untouched ones, such as
        // IE in the first case, which proves that the update does not blank them.
        Campos alterados;
        // Includes values that were not set in the case: the 0 in "GNRE 1|0|Pago" is the process
        // origin and the E of the document is its default type.
        const char* gravado;
        const char* alterado;
    } casos[] = {
        {&TF_ApuracaoICMSInserirCadHistorico::Q_Ressarcimento, "ressarcimento", "id_ressarcimento",
         "tipo_tabela, ie, nota_fiscal, data_inicial, data_final, valor, codigo_autorizacao",
         {{"IE", QStringLiteral("123456789012")}, {"NOTA_FISCAL", QStringLiteral("4711")},
          {"DATA_INICIAL", QDate(2023, 1, 1)}, {"DATA_FINAL", QDate(2023, 1, 31)}, {"VALOR", 80}},
         {{"NOTA_FISCAL", QStringLiteral("4712")}, {"VALOR", 90.5}, {"CODIGO_AUTORIZACAO", QStringLiteral("A1")}},
         "Q26|123456789012|4711|2023-01-01|2023-01-31|80.00", "Q26|123456789012|4712|2023-01-01|2023-01-31|90.50|A1"},
        {&TF_ApuracaoICMSInserirCadHistorico::Q_Adicional, "historico_icms_inf_adicionais", "id_hist_icms_adicionais",
         "documento_arrecadacao, numero_processo, origem_processo, descricao, descricao_complementar",
         {{"DOCUMENTO_ARRECADACAO", QStringLiteral("GNRE 1")}, {"DESCRICAO", QStringLiteral("Pago")}},
         {{"NUMERO_PROCESSO", QStringLiteral("77/2023")}, {"ORIGEM_PROCESSO", 1},
          {"DESCRICAO_COMPLEMENTAR", QStringLiteral("Mais")}},
         "GNRE 1|0|Pago", "GNRE 1|77/2023|1|Pago|Mais"},
        {&TF_ApuracaoICMSInserirCadHistorico::Q_Documentos, "historico_icms_doc", "id_historico_icms_doc",
         "id_entidade_emitente, numero_documento, tipo, serie, subserie, emissao, chave_acesso, modelo",
         {{"ID_ENTIDADE_EMITENTE", 1}, {"NUMERO_DOCUMENTO", 77}, {"SERIE", QStringLiteral("1")},
          {"EMISSAO", QDate(2023, 1, 10)}, {"MODELO", 19}},
         {{"TIPO", QStringLiteral("S")}, {"SUBSERIE", QStringLiteral("2")}, {"CHAVE_ACESSO", QStringLiteral("K")},
          {"NUMERO_DOCUMENTO", 78}},
         "1|77|E|1|2023-01-10|19", "1|78|S|1|2|2023-01-10|K|19"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tabela);
        db::Query& q = *(d.*c.query);
        q.close();
        // The three queries read the rows of one entry by this parameter. It must be set while the
        // query is closed and before it is opened again.
        q.paramByName(QStringLiteral("ID_APURACAO_ICMS_ITEM")).setAsFloat(d.ChaveEntrada());
        q.open();
        // The three-argument arg fills %1 to %3 in one go and leaves %4 for the key, which is
        // supplied later when the row exists.
        const QString linha = QStringLiteral("SELECT concat_ws('|', %1) FROM korva_fis.%2 WHERE %3 = %4")
                                  .arg(QLatin1String(c.colunas), QLatin1String(c.tabela), QLatin1String(c.chave));
        const QString demais = QStringLiteral("SELECT string_agg(concat_ws('|', %3, %1), ' ' ORDER BY %3) "
                                              "FROM korva_fis.%2 WHERE %3 <> %4")
                                   .arg(QLatin1String(c.colunas), QLatin1String(c.tabela), QLatin1String(c.chave));
        // No row has the key -1, so this variant reads the whole table. It is the picture that
        // must return once the new row has been deleted.
        const QString antes = valor(demais.arg(-1));
        // The order matters: post ends the editing of the row, applyUpdates sends it to the
        // database and commitUpdates concludes the batch. The SQL checks that follow see the
        // result only after these calls.
        auto grava = [&q](Campos campos) {
            for (const auto& [campo, v] : campos)
                q.fieldByName(QLatin1String(campo)).setValue(v);
            q.post();
            q.applyUpdates();
            q.commitUpdates();
        };

        q.insert();
        // The key is already assigned when the row is inserted, before it is posted, so it can be
        // taken here and used to find the row afterwards.
        const double chave = q.fieldByName(QString::fromLatin1(c.chave).toUpper()).asFloat();
        grava(c.novos);
        EXPECT_EQ(valor(linha.arg(chave)), QLatin1String(c.gravado));
        // The owner's key is not among the values set either. The new row has to receive it from
        // the current entry.
        EXPECT_EQ(valor(QStringLiteral("SELECT id_apuracao_icms_item FROM korva_fis.%1 WHERE %2 = %3")
                            .arg(QLatin1String(c.tabela), QLatin1String(c.chave))
                            .arg(chave)),
                  QString::number(d.ChaveEntrada()));
        q.edit();
        grava(c.alterados);
        EXPECT_EQ(valor(linha.arg(chave)), QLatin1String(c.alterado));
        // Excluding the new row's key must leave exactly the text read before the insertion, so an
        // update with too wide a condition would show up here.
        EXPECT_EQ(valor(demais.arg(chave)), antes) << "the other rows are untouched";
        // A deletion also stays in memory until it is applied and committed, just like the two
        // writes above.
        q.deleteRow();
        q.applyUpdates();
        q.commitUpdates();
        // With no row to read, valor gives an empty string. The last check then compares the whole
        // table with its state at the start.
        EXPECT_EQ(valor(linha.arg(chave)), QString());
        EXPECT_EQ(valor(demais.arg(-1)), antes);
    }
}

TEST_F(Ajustes, AfterSavingTheListStaysOnTheEntryThatWasSaved) {
    TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), 1,
                                      int(Janeiro), 0);
    // Together with the demo's entry these make three rows, enough to tell "stayed on the saved
    // row" from "went back to the first".
    novaEntrada(lista, 9, 25);
    novaEntrada(lista, 9, 60);
    lista.MainTable->close();
    lista.MainTable->open();
    ASSERT_EQ(lista.MainTable->recordCount(), 3);
    // Each row in turn, the last first, is changed and saved through the entry dialog.
    for (int linha : {2, 1}) {
        // Positions count from zero, so 2 and 1 are the last and the middle row. The first row is
        // left out, since a list that merely jumped to the top would pass there.
        lista.MainTable->moveTo(linha);
        // The key, not the position, identifies the entry: reloading after the save could change
        // the order of the rows.
        const double chave = lista.ChaveAtual();
        ui::TestScript script;
        // No closing result is given, because the save button clicked inside the callback is what
        // has to close the dialog.
        script.answer([&](QWidget*) {
            lista.MainTable->fieldByName(QStringLiteral("Observação")).setAsString(QStringLiteral("revisto"));
            lista.dialogo()->B_Grava->click();
        });
        lista.B_AlteraClick();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(lista.ChaveAtual(), chave) << "row " << linha;
        EXPECT_EQ(lista.MainTable->fieldByName(QStringLiteral("Observação")).asString(), "revisto");
        // The query and the grid keep separate positions, and both must point to the saved entry.
        // Otherwise the next click would act on a row other than the highlighted one.
        EXPECT_EQ(lista.dbgrid_Pricipal->currentIndex().row(), lista.MainTable->currentIndex())
            << "the grid shows the saved entry selected";
    }
}

TEST_F(Ajustes, AClosedPeriodsDetailLinksOpenTheListsToBeRead) {
    // Done before the demo list is created, so the summary loads the period as already closed.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = 'KORVA', "
                       "data_fechamento = TIMESTAMP '2023-02-05 10:00' WHERE id_apuracao_icms = 1"));
    ListaDemo demo;
    TF_ApuracaoIcmsIPIDetalhe& d = demo.em(Janeiro);
    auto* link = d.findChild<QLabel*>(QStringLiteral("Label15"));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isEnabled()) << "the link of a closed period still answers";
    EXPECT_FALSE(d.dbeCodigoReceita->isEnabled()) << "the rest of the summary stays locked";
    ui::TestScript script;
    int linhas = -1;
    // Presses the new-entry button from inside the open list, which raises the refusal while the
    // list is still up. Cancel closes the list once the callback has finished.
    script.answer([&](QWidget* tela) {
        auto* lista = qobject_cast<TF_ApuracaoICMSCadHistorico*>(tela);
        ASSERT_NE(lista, nullptr);
        linhas = lista->MainTable->recordCount();
        lista->B_Novo->click();
    }, ui::ModalResult::Cancel);
    // Answers the message raised within the callback above. It is second in the queue because the
    // list itself is the first thing shown.
    script.answer(ui::ModalResult::Ok);
    // Emits the label's own signal, so the connection between the link and the list is tested
    // along with the list.
    emit link->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(linhas, 1);
    // Fatal because the two lines below index the shown entries directly: the list's screen first,
    // then the message.
    ASSERT_EQ(script.shown().size(), 2);
    EXPECT_TRUE(script.shown()[0].isScreen);
    EXPECT_EQ(script.shown()[1].text, QStringLiteral("Apuração já está fechada."))
        << "the list is there to read: a change is refused";

    // Reopened, the summary's controls come back.
    sql(QStringLiteral("UPDATE korva_fis.apuracao_icms SET usuario_fechamento = NULL, data_fechamento = NULL "
                       "WHERE id_apuracao_icms = 1"));
    // The period was changed by direct SQL, so the demo's query has to be reopened before em can
    // load the new state. d and link are used again afterwards, which relies on em keeping the
    // same detail screen.
    demo.q().close();
    demo.q().open();
    demo.em(Janeiro);
    EXPECT_TRUE(d.GrpResultadoApuracao->isEnabled());
    EXPECT_TRUE(link->isEnabled());
    // Fails only for a box that is both read-only and disabled. One that is read-only but enabled
    // passes, as does one that can be edited.
    for (QLineEdit* valor : d.GrpResultadoApuracao->findChildren<QLineEdit*>())
        EXPECT_TRUE(!valor->isReadOnly() || valor->isEnabled()) << "an amount of the summary";
}

// The base part of a list closes its entries after the list's own part is destroyed: by then the list's grid
// no longer reaches the list, so its button rule never runs on what is left of it.
TEST_F(Ajustes, AListBeingDestroyedNoLongerRunsItsButtonRule) {
    // Held by a smart pointer so that the destruction can be triggered at a chosen line, with the
    // observer already in place.
    auto lista = std::make_unique<TF_ApuracaoICMSCadHistorico>(
        nullptr, QStringLiteral("ICMS"), QStringLiteral("Outros Débitos - ICMS"), 1, int(Janeiro), 0);
    ASSERT_FALSE(lista->MainTable->isEmpty());
    // Taken beforehand because the list's members must not be reached through it while it is being
    // torn down. The list itself is kept as a plain QObject, which is all the probe needs of it.
    ui::GridTableView* grade = lista->dbgrid_Pricipal;
    db::Query* entradas = lista->MainTable;
    QObject* tela = lista.get();
    bool alcancada = false;
    // Runs when the entries report a new layout, and acts only once they are closed. disconnect
    // returns true if a connection existed, so it serves as the probe: true would mean the grid
    // could still call the list at that moment.
    QObject::connect(entradas, &db::Dataset::layoutChanged, grade, [&] {
        if (!entradas->isOpen())
            alcancada = QObject::disconnect(grade, &ui::GridTableView::focusedRecordChanged, tela, nullptr);
    });
    // Runs the destructors and, within them, the closing of the entries that triggers the observer
    // above.
    lista.reset();
    EXPECT_FALSE(alcancada);
}

// The entry dialog, its documents and additional information dialogs and the block K details speak the
// session's language and show their controls whole in each language.
TEST_F(Ajustes, TheEntryDialogsSpeakTheSessionsLanguageAndOpenWhole) {
    // Texts expected in one language, one for each screen that is opened below. In the exit
    // captions the ampersand marks the shortcut letter and belongs to the button's text.
    struct Caso {
        ui::Language lingua;
        const char* codigo;
        const char* documentos;
        const char* emitente;
        const char* sair;
    };
    const Caso casos[] = {{ui::Language::Portuguese, "Código", "Documentos", "Emitente", "&Sair"},
                          {ui::Language::Spanish, "Código", "Documentos", "Emisor", "&Salir"},
                          {ui::Language::English, "Code", "Documents", "Issuer", "E&xit"}};
    ui::LanguageDispatcher idioma;
    // Puts Portuguese back even if a fatal check leaves the test early, because the other tests
    // compare Portuguese texts. Declared after the dispatcher, so it runs while that still exists.
    const auto portugues = qScopeGuard([&idioma] { idioma.setLanguage(ui::Language::Portuguese); });
    for (const Caso& c : casos) {
        // Set before the screens are built, so each one is created in this language and not
        // translated while open.
        idioma.setLanguage(c.lingua);
        SCOPED_TRACE(int(c.lingua));
        TF_ApuracaoICMSCadHistorico lista(nullptr, QStringLiteral("ICMS"),
                                          QStringLiteral("Outros Débitos - ICMS"), 1, int(Janeiro), 0);
        ASSERT_FALSE(lista.MainTable->isEmpty());
        ui::TestScript script;
        // Gathers the findings of the four screens checked in this language and compares them once
        // with an empty list, so that a failure prints them together.
        QStringList problemas;
        script.answer(
            [&](QWidget* tela) {
                auto* d = qobject_cast<TF_ApuracaoICMSInserirCadHistorico*>(tela);
                ASSERT_NE(d, nullptr);
                EXPECT_EQ(d->findChild<QLabel*>(QStringLiteral("lblCodigo"))->text(),
                          QString::fromUtf8(c.codigo));
                // The tab is found by its page and not by a fixed number, so reordering the tabs
                // does not break the check.
                EXPECT_EQ(d->PGC_Informacoes->tabText(d->PGC_Informacoes->indexOf(d->TBS_Documentos)),
                          QString::fromUtf8(c.documentos));
                problemas << tamanho_tela::ProblemasAoAbrir(tela);
                // Both sub-dialogs live inside the callback, so they are destroyed before the
                // entry dialog they were built on is closed.
                TF_ApuracaoICMSInserirDocumentos docs(d);
                EXPECT_EQ(docs.LBLEmitente->text(), QString::fromUtf8(c.emitente));
                // Shown before it is measured: the check looks for problems on opening, so it
                // needs the dialog's real layout.
                docs.show();
                problemas << tamanho_tela::ProblemasAoAbrir(&docs);
                TF_ApuracaoICMSInserirInfoAdicional info(d);
                info.show();
                problemas << tamanho_tela::ProblemasAoAbrir(&info);
            },
            ui::ModalResult::Cancel);
        lista.B_AlteraClick();
        EXPECT_TRUE(script.failures().isEmpty()) << script.failures().join(QLatin1Char('\n')).toStdString();
        // Built outside the entry dialog and after it has closed, still under the language set for
        // this case.
        TF_ApuracaoIcmsIPIDetalheBlocoK blocoK;
        EXPECT_EQ(blocoK.B_Sair->text(), QString::fromUtf8(c.sair));
        blocoK.show();
        problemas << tamanho_tela::ProblemasAoAbrir(&blocoK);
        EXPECT_EQ(problemas, QStringList());
    }
}
