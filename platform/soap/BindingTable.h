#pragma once

#include "platform/soap/Declarations.h"
#include "platform/soap/Namespaces.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace soap {

class Registry;

// A binding unit's registrations as data: one line per row, cells separated by '|', '#' starts a comment
// line. Declaration rows build the unit's interfaces and types; registration rows make the registry calls, in
// row order. Rows (optional trailing cells in brackets):
//
//   interface|Name|GUID|Namespace|Encoding|DefaultSOAPAction|document or rpc[|mark[|mark]]
//       RegisterInterface, RegisterDefaultSOAPAction, and RegisterInvokeOptions(ioDocument) for document
//       style. Marks: callvia=Interface names an interface of the table that serves every operation of this
//       one, and a call through this one is refused, pointing there; endpoint=Address (composed like a
//       namespace) is where calls go while the settings name no endpoint for the binding
//   operations|Interface               the interface above declares the same operations as Interface
//                                      (declared above it), and no others
//   header|Class|HeaderName|Namespace|hmtAll, hmtRequest or hmtResponse|true or false
//       RegisterHeaderClass for the interface above
//   operation|Name|ResultType          a function; an empty ResultType makes a procedure
//   param|Name|Type|Mode[|secret]      of the operation above; Mode const, const&, var, var& or out;
//                                      secret marks a credential
//   methodinfo|Operation|ExternalName|ReturnName attribute text|Flags
//   paraminfo|Operation|Param|ExternalName|Namespace attribute text|Flags
//   class|Namespace|Name|ExtName|Parent   RegisterXSClass; Parent TRemotable, TSOAPHeader or a class of the
//                                      unit (an element class names its type class), registered above it
//   member|Name|Type|Flags[|secret]    of the class above, in wire order; secret marks a credential
//   itemname|Class|Member|attribute text  RegisterExternalPropName, after the class's registration
//   array|Namespace|Name|ExtName|ItemType    RegisterXSInfo
//   enum|Namespace|Name|ExtName         RegisterXSInfo; its values follow as value|Name rows, in ordinal
//                                      order; value|<withheld> keeps the place of a value whose name is not
//                                      known here (it can be neither sent nor read)
//   string|Namespace|Name|ExtName       RegisterXSInfo of a named string type
//
// Types are a scalar name (string, WideString, Integer, Int64, SmallInt, Byte, Boolean, Double, Variant,
// TXSDateTime, TXSDecimal, IXMLDocument) or a type name of the unit, declared anywhere in the table. Flags
// are 0, a number, or words joined by ',' (optional, unbounded, nillable, unqualified, attribute, text, ref).
// Namespace cells and SOAP actions are composed as composeNamespace() says; inside an attribute text the
// Namespace value is composed the same way. Host names never appear in a table.
class TableError : public std::runtime_error {
public:
    TableError(const QString& unit, int line, const QString& message);
    // A row that comes from another file than the unit's own table.
    TableError(const QString& unit, const QString& file, int line, const QString& message);
    QString unit;
    QString file; // "<unit>.tbl" or the file the row comes from
    int line;
};

// One row of a table, with where it was written.
struct TableRow {
    QString file;
    int line = 0;
    QStringList cells;
};

// The rows of a table's text: one per line, cells split at '|'; blank lines and '#' comment lines left out.
std::vector<TableRow> tableRows(const QString& file, const QString& text);

class BindingTable {
public:
    // Reads the table and composes its namespaces; throws TableError naming the line of the first bad row.
    static BindingTable parse(const QString& unit, const QString& text, const NamespaceRoots& roots);
    // The same, with rows from elsewhere (the unit's share of the shared types) read after the table's own.
    static BindingTable parse(const QString& unit, const QString& text, const NamespaceRoots& roots,
                              const std::vector<TableRow>& moreRows);

    BindingTable(BindingTable&&) noexcept;
    BindingTable& operator=(BindingTable&&) noexcept;
    ~BindingTable();

    // Hands the declarations to the registry and makes the registration calls in row order.
    void registerWith(Registry& registry) &&;

    int registrationCount() const { return static_cast<int>(steps_.size()); }

private:
    BindingTable() = default;
    std::vector<std::unique_ptr<InterfaceDecl>> interfaces_;
    std::vector<std::unique_ptr<TypeDecl>> types_;
    std::vector<std::function<void(Registry&)>> steps_;
    friend class TableParser;
};

} // namespace soap
