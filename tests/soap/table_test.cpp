// The table loader: a bad row fails naming its line; rows register in row order.

#include "platform/soap/BindingTable.h"
#include "platform/soap/Registry.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

using namespace soap;

namespace {
// Five lines: a comment, an interface, an operation and its two parameters. The operation uses
// Lista2 and ArrayOfint, which are not declared here, so a text built on this header has to
// declare both further down.
const QString header = QStringLiteral("# fixture\n"
                                      "interface|IFix|{00000000-0000-0000-0000-000000000001}|<service>|utf-8|"
                                      "<service>%operationName%|document\n"
                                      "operation|Buscar|Lista2\n"
                                      "param|login|string|const|secret\n"
                                      "param|itens|ArrayOfint|var&\n");
} // namespace

TEST(SoapBindingTable, RowsRegisterInRowOrderWithComposedNamespaces) {
    const QString text =
        header +
        QStringLiteral("methodinfo|Buscar||[ReturnName=\"BuscarResult\"]|optional,nillable\n"
                       "paraminfo|Buscar|itens||[Namespace=\"<arrays>\", ArrayItemName=\"int\"]|4\n"
                       "paraminfo|Buscar|BuscarResult||[Namespace=\"<dc:DEZ.WebService>\"]|nillable\n"
                       "array|<arrays>|ArrayOfint||Integer\n"
                       "class|<dc:X>|Lista2|Lista|TRemotable\n"
                       "member|Itens|ArrayOfint|optional,nillable\n"
                       "itemname|Lista2|Itens|[ArrayItemName=\"int\"]\n"
                       "class|<dc:X>|Lista||Lista2\n"
                       "enum|<dc:Dominio.Enumeradores>|Dia|\n"
                       "value|Domingo\n"
                       "value|Segunda\n"
                       "string|<service>|Nome|\n");
    Registry registry;
    // The journal is switched on and given its unit before anything registers, as the comparison
    // below needs the calls from the first one on.
    registry.enableJournal(true);
    registry.setJournalUnit(QStringLiteral("Fix"));
    BindingTable table = BindingTable::parse(QStringLiteral("Fix"), text, NamespaceRoots{});
    // The interface row alone makes three calls: the interface, its default action and its invoke
    // options. The method row, two parameter rows, array, two classes, item name, enumeration and
    // string add nine. Operation, param, member and value rows make none of their own.
    EXPECT_EQ(table.registrationCount(), 12);
    // Registering consumes the table, so its count has to be read before this.
    std::move(table).registerWith(registry);
    QStringList calls;
    for (const auto& j : registry.journal())
        calls << j.call;
    const QString dc = QStringLiteral("http://schemas.datacontract.org/2004/07/");
    // Flags given as words are summed: "optional,nillable" arrives as 5 and "nillable" as 4, while
    // a number such as the 4 of itens passes as it is. The itemname row follows its class in the
    // output, just as it does in the text.
    EXPECT_EQ(calls,
              QStringList({
                  "RegisterInterface(IFix, \"http://tempuri.org/\", \"utf-8\", \"\", \"\")",
                  "RegisterDefaultSOAPAction(IFix, \"http://tempuri.org/%operationName%\")",
                  "RegisterInvokeOptions(IFix, ioDocument)",
                  "RegisterMethodInfo(IFix, \"Buscar\", \"\", \"[ReturnName=\"BuscarResult\"]\", 5)",
                  "RegisterParamInfo(IFix, \"Buscar\", \"itens\", \"\", "
                  "\"[Namespace=\"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
                  "ArrayItemName=\"int\"]\", 4)",
                  "RegisterParamInfo(IFix, \"Buscar\", \"BuscarResult\", \"\", \"[Namespace=\"" + dc +
                      "DEZ.WebService\"]\", 4)",
                  "RegisterXSInfo(ArrayOfint, \"http://schemas.microsoft.com/2003/10/Serialization/Arrays\", "
                  "\"ArrayOfint\", \"\")",
                  "RegisterXSClass(Lista2, \"" + dc + "X\", \"Lista2\", \"Lista\", false, ocDefault)",
                  "RegisterExternalPropName(Lista2, \"Itens\", \"[ArrayItemName=\"int\"]\")",
                  "RegisterXSClass(Lista, \"" + dc + "X\", \"Lista\", \"\", false, ocDefault)",
                  "RegisterXSInfo(Dia, \"" + dc + "Dominio.Enumeradores\", \"Dia\", \"\")",
                  "RegisterXSInfo(Nome, \"http://tempuri.org/\", \"Nome\", \"\")",
              }));
    const InterfaceDecl* iface = registry.interfaceDecl(QStringLiteral("IFix"));
    ASSERT_NE(iface, nullptr);
    const OperationDecl& op = iface->operations.at(0);
    // The operation row stands above the class row of its result type, so the type is resolved
    // once the whole text is known.
    EXPECT_EQ(op.result->name(), "Lista2");
    EXPECT_TRUE(op.params[0].secret);
    // The cell "var&" carries two facts: the var mode and, through the ampersand, passing by
    // reference.
    EXPECT_EQ(op.params[1].mode, ParamMode::Var);
    EXPECT_TRUE(op.params[1].byReference);
    // Both classes could answer to Lista in this namespace, Lista2 through its XML name cell and
    // Lista through its own name. The lookup has to give Lista2.
    const auto lista = registry.findXmlType(dc + "X", QStringLiteral("Lista"));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->info->name, "Lista2");
}

TEST(SoapBindingTable, ABadRowFailsNamingItsLine) {
    struct Row {
        const char* rows; // appended after the five header lines, so the first of them is line 6
        int line;
        const char* message;
    };
    // The line expected is that of the row at fault, not the row where reading stopped. A class
    // whose parent comes later fails on its own row 6, an enumeration without values on its enum
    // row, and a callvia that does not serve an operation on the interface row, although the
    // operation stands on row 7.
    const Row rows[] = {
        {"bogus|x\n", 6, "unknown row kind"},
        {"class|<dc:X>|A||TRemotable\nmember|a|string\n", 7, "needs 4 to 5 cells, has 3"},
        {"class|<dc:X>|A||TRemotable\nmember|a|string||senha\n", 7, "unknown mark 'senha'"},
        {"member|a|string|\n", 6, "member row not after a class"},
        {"class|<dc:X>|A||TRemotable\nmember|a|Nada|\n", 7, "type Nada is neither"},
        {"class|<dc:X>|A||TRemotable\nmember|a|string|optional,sometimes\n", 7, "unknown flag 'sometimes'"},
        {"class|<dc:X>|A||B\nclass|<dc:X>|B||TRemotable\n", 6,
         "parent B of A is not a class registered above it"},
        {"class|<dc:X>|A||TRemotable\nclass|<dc:X>|A||TRemotable\n", 7, "type A declared twice"},
        {"itemname|A|Itens|[ArrayItemName=\"x\"]\nclass|<dc:X>|A||TRemotable\n", 6, "before its class"},
        {"class|<dc:X>|A||TRemotable\nmember|Nome|string|\nitemname|A|Nome|[ArrayItemName=\"x\"]\n", 8,
         "is not an array"},
        {"class|<nowhere>|A||TRemotable\n", 6, "unknown namespace kind"},
        {"methodinfo|Nada||[ReturnName=\"x\"]|5\n", 6, "operation Nada is not declared"},
        {"paraminfo|Buscar|nada||[Namespace=\"urn:a\"]|4\n", 6, "neither a parameter"},
        {"paraminfo|Buscar|itens||[Namespace=\"urn:a\"|4\n", 6, "malformed attribute text"},
        {"enum|urn:a|Vazio|\nstring|urn:a|S|\n", 6, "enumeration Vazio has no values"},
        {"class|<dc:X>|A||TRemotable\nparam|x|string|const\n", 7, "param row not after an operation"},
        {"operation|Outra|\nparam|x|string|inout\n", 7, "parameter mode 'inout'"},
        {"array|urn:a|Arr||Fantasma\n", 6, "type Fantasma"},
        {"header|Login|Login|urn:a|hmtAll|false\nclass|urn:a|Login||TRemotable\n", 6, "not a header class"},
        // An interface that points its calls to another, and one that declares another's operations.
        {"interface|IOutra|{00000000-0000-0000-0000-000000000002}|<service>|utf-8||rpc|via=IFix\n", 6,
         "unknown or repeated mark 'via=IFix'"},
        {"interface|IOutra|{00000000-0000-0000-0000-000000000002}|<service>|utf-8||rpc|callvia=INada\n", 6,
         "callvia names no other interface"},
        {"interface|IOutra|{00000000-0000-0000-0000-000000000002}|<service>|utf-8||rpc|callvia=IFix\n"
         "operation|Outra|\n",
         6, "IFix does not serve the operation Outra"},
        {"operations|IFix\n", 6, "operations row not right after its interface"},
        {"interface|IOutra|{00000000-0000-0000-0000-000000000002}|<service>|utf-8||rpc\noperations|INada\n",
         7, "interface INada is not declared above"},
        {"interface|IOutra|{00000000-0000-0000-0000-000000000002}|<service>|utf-8||rpc\noperations|IFix\n"
         "operation|Outra|\n",
         7, "IOutra declares operations beside those of IFix"},
    };
    for (const Row& r : rows) {
        // The header's own types come last, so that every row above stands where the case puts it.
        const QString text =
            header + QLatin1String(r.rows) +
            QStringLiteral("array|<arrays>|ArrayOfint||Integer\nclass|<dc:X>|Lista2||TRemotable\n");
        try {
            // The result is dropped and no registry takes part, so each of these errors has to
            // come from parsing alone.
            BindingTable::parse(QStringLiteral("Fix"), text, NamespaceRoots{});
            ADD_FAILURE() << "accepted: " << r.rows;
        } catch (const TableError& e) {
            // Expectations rather than assertions, so that one wrong case does not hide the ones
            // after it. The message is compared by a part of it, which leaves the rest of the
            // wording free to change.
            EXPECT_EQ(e.line, r.line) << r.rows << " -> " << e.what();
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos)
                << r.rows << " -> " << e.what();
            // The prefix comes from the unit name given to parse, so an error also tells which
            // table it belongs to.
            EXPECT_NE(std::string(e.what()).find("Fix.tbl:"), std::string::npos);
        }
    }
}
