/*
 * Reads tables of XML types shared by several units, each with its own type names, and derives the
 * registration rows for one unit. addFile appends to types_ and indexes each type in byKey_ by
 * namespace and XML name, checking the form of the rows as it goes. References between types are
 * resolved only in rowsFor, through nameIn, so a file may refer to types of a file added later,
 * but those files must be added before rowsFor is called. Errors are thrown as TableError with the
 * file and line of a row.
 */
#include "platform/soap/SharedTypes.h"

#include "platform/soap/Declarations.h"

namespace soap {

namespace {

// The unit stays empty for mistakes in the table itself and is given only when a type cannot be
// resolved for a particular unit.
[[noreturn]] void fail(const TableRow& row, const QString& message, const QString& unit = {}) {
    throw TableError(unit, row.file, row.line, message);
}

// Both limits are inclusive and count the row kind in cell 0, so 4 to 5 for a member means three
// or four cells after the word "member".
void expectCells(const TableRow& row, int min, int max) {
    const auto n = row.cells.size();
    if (n < min || n > max)
        fail(row, QStringLiteral("row '%1' needs %2 to %3 cells, has %4")
                      .arg(row.cells[0])
                      .arg(min)
                      .arg(max)
                      .arg(n));
}

// Refuses the characters the table uses as separators, so a name that passes cannot be split or
// read differently elsewhere. The text in what only tells the message which cell is meant.
QString plainName(const TableRow& row, const QString& cell, const char* what) {
    if (cell.isEmpty() || cell.contains(QLatin1Char(' ')) || cell.contains(QLatin1Char('=')) ||
        cell.contains(QLatin1Char(',')) || cell.contains(QLatin1Char('/')) || cell.contains(QLatin1Char('@')))
        fail(row, QStringLiteral("%1 '%2' is empty or not a plain name").arg(QLatin1String(what), cell));
    return cell;
}

// Keeps the file and line of the source row, so an error found later in a generated row still
// points into the shared table.
TableRow derived(const TableRow& from, QStringList cells) {
    return TableRow{from.file, from.line, std::move(cells)};
}

} // namespace

const QStringList* SharedTypes::Type::namesIn(const QString& unit) const {
    for (const auto& [u, n] : names)
        if (u == unit)
            return &n;
    return nullptr;
}

// Gives a scalar an empty namespace, which nameIn takes as the sign that no lookup is needed.
// Otherwise "Order" means the type in the file's own namespace, and "Order@urn:x" the one in
// urn:x. Scalars are tested first, so a declared type with a scalar's name cannot be reached
// without the @ form.
SharedTypes::Key SharedTypes::typeKey(const TableRow& row, const QString& cell, const QString& ns) const {
    if (scalarByName(cell))
        return Key{{}, cell};
    const qsizetype at = cell.indexOf(QLatin1Char('@'));
    if (at < 0)
        return Key{ns, plainName(row, cell, "type")};
    const QString otherNs = cell.mid(at + 1);
    if (otherNs.isEmpty())
        fail(row, QStringLiteral("type '%1' has an empty namespace").arg(cell));
    return Key{otherNs, plainName(row, cell.left(at), "type")};
}

void SharedTypes::addFile(const QString& file, const QString& text) {
    QString ns;
    // The type declared last; value and member rows attach to it, so they must directly follow
    // their enumeration or contract.
    Type* current = nullptr;
    for (const TableRow& row : tableRows(file, text)) {
        const QString& kind = row.cells[0];
        if (kind == QLatin1String("namespace")) {
            expectCells(row, 2, 2);
            if (!ns.isEmpty())
                fail(row, QStringLiteral("a second namespace row"));
            if (row.cells[1].isEmpty())
                fail(row, QStringLiteral("empty namespace"));
            ns = row.cells[1];
            continue;
        }
        if (ns.isEmpty())
            fail(row, QStringLiteral("row '%1' before the namespace row").arg(kind));
        if (kind == QLatin1String("value")) {
            expectCells(row, 2, 2);
            if (!current || current->kind != Kind::Enumeration)
                fail(row, QStringLiteral("value row not after an enumeration"));
            current->values << row.cells[1];
            continue;
        }
        if (kind == QLatin1String("member")) {
            expectCells(row, 4, 5);
            if (!current || current->kind != Kind::Contract)
                fail(row, QStringLiteral("member row not after a contract"));
            Member m{row, plainName(row, row.cells[1], "member name"), typeKey(row, row.cells[2], ns),
                     row.cells[3], row.cells.size() > 4 ? plainName(row, row.cells[4], "item name") : QString()};
            for (const Member& other : current->members)
                if (other.name == m.name)
                    fail(row, QStringLiteral("member %1 twice in %2").arg(m.name, current->key.xmlName));
            current->members.push_back(std::move(m));
            continue;
        }
        Type t;
        // An array row has its item type in cell 2, which moves the list of units to cell 3.
        int unitsCell = 2;
        if (kind == QLatin1String("enum")) {
            expectCells(row, 3, 3);
            t.kind = Kind::Enumeration;
        } else if (kind == QLatin1String("array")) {
            expectCells(row, 4, 4);
            t.kind = Kind::Array;
            t.item = typeKey(row, row.cells[2], ns);
            unitsCell = 3;
        } else if (kind == QLatin1String("contract")) {
            expectCells(row, 3, 3);
            t.kind = Kind::Contract;
        } else {
            fail(row, QStringLiteral("unknown row kind '%1'").arg(kind));
        }
        t.key = Key{ns, plainName(row, row.cells[1], "XML name")};
        t.row = row;
        const int namesPerUnit = t.kind == Kind::Contract ? 2 : 1;
        for (const QString& entry : row.cells[unitsCell].split(QLatin1Char(','))) {
            const qsizetype eq = entry.indexOf(QLatin1Char('='));
            // Covers both a missing '=' (-1) and an empty unit name (0).
            if (eq <= 0)
                fail(row, QStringLiteral("'%1' is not Unit=Name").arg(entry));
            const QString unit = plainName(row, entry.left(eq), "unit");
            const QStringList names = entry.mid(eq + 1).split(QLatin1Char('/'));
            // A contract entry such as "UnitA=TOrder/TOrderElement" splits into two names; other
            // kinds take one. "UnitA=" still yields one empty name, which passes this count for an
            // enum or array and is then refused by plainName.
            if (names.size() != namesPerUnit)
                fail(row, t.kind == Kind::Contract
                              ? QStringLiteral("'%1' does not give a type class and an element class").arg(entry)
                              : QStringLiteral("'%1' gives more than one name").arg(entry));
            for (const QString& n : names)
                plainName(row, n, "type name");
            if (t.namesIn(unit))
                fail(row, QStringLiteral("unit %1 named twice").arg(unit));
            t.names.emplace_back(unit, names);
        }
        // The index spans all files added so far, so a type repeated in another file with the same
        // namespace is refused as well.
        if (byKey_.count(t.key))
            fail(row, QStringLiteral("%1 of %2 declared twice").arg(t.key.xmlName, ns));
        // Stores the position the type is about to take, so it must run before push_back. It also
        // needs t.key, which the move below may leave empty.
        byKey_[t.key] = types_.size();
        types_.push_back(std::move(t));
        // Taken anew after each push_back, because adding an element may move the earlier ones.
        current = &types_.back();
    }
    if (ns.isEmpty())
        throw TableError({}, file, 0, QStringLiteral("no namespace row"));
}

// The row is the one that makes the reference, not the one that declares the type, so errors point
// to where the name is used.
QString SharedTypes::nameIn(const QString& unit, const Key& type, const TableRow& row) const {
    if (type.ns.isEmpty())
        return type.xmlName;
    const auto it = byKey_.find(type);
    if (it == byKey_.end())
        fail(row, QStringLiteral("type %1 of %2 is not declared").arg(type.xmlName, type.ns), unit);
    const QStringList* names = types_[it->second].namesIn(unit);
    if (!names)
        fail(row, QStringLiteral("type %1 of %2 is not declared for %3").arg(type.xmlName, type.ns, unit), unit);
    // For a contract the first of its two names is the type class, so members and array items
    // refer to that and not to the element class.
    return names->first();
}

std::vector<TableRow> SharedTypes::rowsFor(const QString& unit) const {
    std::vector<TableRow> rows;
    // The external name is left empty when the unit's name equals the XML name, and filled in only
    // when they differ.
    const auto extName = [](const QString& name, const Key& key) {
        return name == key.xmlName ? QString() : key.xmlName;
    };
    // The XS infos first, then the classes: a class's registration never waits for a type it refers to.
    for (const Kind kind : {Kind::Enumeration, Kind::Array}) {
        for (const Type& t : types_) {
            const QStringList* names = t.kind == kind ? t.namesIn(unit) : nullptr;
            if (!names)
                continue;
            const QString& name = names->first();
            if (kind == Kind::Enumeration) {
                // Values are stored without rows of their own, so the value rows below carry the
                // line of the enum row.
                rows.push_back(derived(t.row, {QStringLiteral("enum"), t.key.ns, name, extName(name, t.key)}));
                for (const QString& v : t.values)
                    rows.push_back(derived(t.row, {QStringLiteral("value"), v}));
            } else {
                rows.push_back(derived(t.row, {QStringLiteral("array"), t.key.ns, name, extName(name, t.key),
                                               nameIn(unit, t.item, t.row)}));
            }
        }
    }
    for (const Type& t : types_) {
        const QStringList* names = t.kind == Kind::Contract ? t.namesIn(unit) : nullptr;
        if (!names)
            continue;
        const QString& typeClass = names->at(0);
        const QString& elementClass = names->at(1);
        // Each contract becomes two classes. With XML name Order and names TOrder/OrderElement,
        // the first row declares TOrder on TRemotable and the last one OrderElement on TOrder,
        // both with the external name Order. Members belong to the type class, so the element
        // class gets no member rows.
        rows.push_back(derived(t.row, {QStringLiteral("class"), t.key.ns, typeClass, extName(typeClass, t.key),
                                       QStringLiteral("TRemotable")}));
        for (const Member& m : t.members)
            rows.push_back(
                derived(m.row, {QStringLiteral("member"), m.name, nameIn(unit, m.type, m.row), m.flags}));
        // A second pass, so that item names follow all the member rows of the class.
        for (const Member& m : t.members)
            if (!m.itemName.isEmpty())
                rows.push_back(derived(m.row, {QStringLiteral("itemname"), typeClass, m.name,
                                               QStringLiteral("[ArrayItemName=\"%1\"]").arg(m.itemName)}));
        rows.push_back(derived(t.row, {QStringLiteral("class"), t.key.ns, elementClass,
                                       extName(elementClass, t.key), typeClass}));
    }
    return rows;
}

// Lists each unit once, in the order in which the types first mention it.
QStringList SharedTypes::units() const {
    QStringList all;
    for (const Type& t : types_)
        for (const auto& [u, n] : t.names)
            if (!all.contains(u))
                all << u;
    return all;
}

} // namespace soap
