#pragma once

#include "platform/soap/BindingTable.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace soap {

// Contracts, arrays and enumerations that several binding units declare, each written once, keyed by its
// namespace and XML name, with the names every unit gives it. One file per namespace; one line per row, cells
// separated by '|', '#' starts a comment line:
//
//   namespace|Namespace                  first row of a file: the namespace cell (<dc:X>, <arrays> ...) of
//                                        every type the file declares
//   enum|XmlName|Unit=Name,...           an enumeration; its values follow as value|Name rows in ordinal
//                                        order (value|<withheld> for a name not known here)
//   array|XmlName|ItemType|Unit=Name,... an array type
//   contract|XmlName|Unit=TypeClass/ElementClass,...
//                                        a contract; its members follow in wire order as
//   member|Name|Type|Flags[|ItemName]    flags as in binding tables; ItemName the registered item name of an
//                                        array member
//
// A type cell is a scalar name (string, Integer ...), the XML name of a type of the same namespace, or
// XmlName@Namespace for one of another namespace. Names per unit are given literally, never derived.
class SharedTypes {
public:
    // Reads one namespace's file; throws TableError naming file and line of the first bad row.
    void addFile(const QString& file, const QString& text);

    // The rows that declare and register a unit's share, for its binding table: its enumerations and arrays
    // first, then per contract the type class with its members, the item names of its array members and the
    // element class. A member, item or array type must be one the unit declares too: otherwise TableError
    // names the row. Empty for a unit that declares none of these types.
    std::vector<TableRow> rowsFor(const QString& unit) const;

    QStringList units() const;

private:
    struct Key {
        QString ns;
        QString xmlName;
        bool operator<(const Key& o) const {
            return ns != o.ns ? ns < o.ns : xmlName < o.xmlName;
        }
    };
    enum class Kind { Enumeration, Array, Contract };
    struct Member {
        TableRow row;
        QString name;
        Key type; // ns empty: a scalar, named by xmlName
        QString flags;
        QString itemName;
    };
    struct Type {
        Kind kind;
        Key key;
        TableRow row;
        std::vector<std::pair<QString, QStringList>> names; // unit -> {name} or {type class, element class}
        QStringList values;                                 // enumeration
        Key item;                                           // array
        std::vector<Member> members;                        // contract
        const QStringList* namesIn(const QString& unit) const;
    };

    Key typeKey(const TableRow& row, const QString& cell, const QString& ns) const;
    QString nameIn(const QString& unit, const Key& type, const TableRow& row) const;

    std::vector<Type> types_; // in file and row order
    std::map<Key, size_t> byKey_;
};

} // namespace soap
