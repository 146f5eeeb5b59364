/*
 * Reads a text table of '|'-separated rows describing interfaces and types, and turns it into
 * declarations plus a list of registration steps. TableParser takes the rows in order, checks
 * their cells, builds the declarations and queues the Registry calls that belong to them. Type
 * names may refer to rows further down, so they are kept as pending entries and filled in by
 * resolve() after the last row, together with the checks that need the whole table. No Registry is
 * touched until registerWith() hands over the declarations and runs the steps. A bad row throws
 * TableError, and no table results.
 */
#include "platform/soap/BindingTable.h"

#include "platform/soap/AttributeText.h"
#include "platform/soap/Registry.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>

namespace soap {

// For errors in the unit's own table, whose file name is the unit name plus ".tbl".
TableError::TableError(const QString& u, int l, const QString& message)
    : TableError(u, u + QStringLiteral(".tbl"), l, message) {}

TableError::TableError(const QString& u, const QString& f, int l, const QString& message)
    : std::runtime_error(QStringLiteral("%1:%2: %3").arg(f).arg(l).arg(message).toStdString()), unit(u),
      file(f), line(l) {}

std::vector<TableRow> tableRows(const QString& file, const QString& text) {
    std::vector<TableRow> rows;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        // Cells are not trimmed and empty ones are kept, so "param|x||const" has four cells, and a
        // blank before the row kind makes the kind unknown.
        rows.push_back({file, i + 1, line.split(QLatin1Char('|'))});
    }
    return rows;
}

// Moving passes on the smart pointers, not the declarations they own, so the raw pointers held by
// the steps and between declarations stay valid.
BindingTable::BindingTable(BindingTable&&) noexcept = default;
BindingTable& BindingTable::operator=(BindingTable&&) noexcept = default;
BindingTable::~BindingTable() = default;

// Ownership goes over first because the steps hold raw pointers to the declarations and pass them
// to the registry. The steps then run in the order of their rows, which puts a parent class before
// the classes derived from it.
void BindingTable::registerWith(Registry& registry) && {
    for (auto& d : interfaces_)
        registry.adopt(std::move(d));
    for (auto& d : types_)
        registry.adopt(std::move(d));
    interfaces_.clear();
    types_.clear();
    for (const auto& step : steps_)
        step(registry);
}

// Good for one table: parse() moves table_ out, and neither the row context nor the pending lists
// are reset.
class TableParser {
public:
    TableParser(const QString& unit, const NamespaceRoots& roots) : unit_(unit), roots_(roots) {}

    // The extra rows follow the text's own as if written below them, so they can continue its last
    // interface, class or enumeration.
    BindingTable parse(const QString& text, const std::vector<TableRow>& moreRows) {
        rows_ = tableRows(unit_ + QStringLiteral(".tbl"), text);
        rows_.insert(rows_.end(), moreRows.begin(), moreRows.end());
        for (line_ = 0; line_ < static_cast<int>(rows_.size()); ++line_)
            parseRow(rows_[static_cast<size_t>(line_)].cells);
        resolve();
        return std::move(table_);
    }

private:
    // Only for targets that keep their address, such as the item of an array declaration on the
    // heap. Types held in growing vectors are recorded by index instead.
    struct PendingType {
        TypeRef* target;
        QString name;
        int line;
    };
    struct PendingClassRef {
        const ClassDecl** target;
        QString name;
        int line;
        bool mustBeHeader;
    };

    // line_ and the line of every pending check are indexes into rows_.
    TableError errorAt(int row, const QString& message) const {
        const TableRow& r = rows_.at(static_cast<size_t>(row));
        return TableError(unit_, r.file, r.line, message);
    }
    // Reports the row being read. Checks in resolve() must use errorAt() with their saved row,
    // since line_ is past the last row by then.
    [[noreturn]] void fail(const QString& message) const { throw errorAt(line_, message); }

    // Both bounds count the row kind in cells[0], so a row with three values after its kind needs
    // 4.
    void expectCells(const QStringList& cells, int min, int max) const {
        if (cells.size() < min || cells.size() > max)
            fail(QStringLiteral("row '%1' needs %2 cells, has %3")
                     .arg(cells[0])
                     .arg(min == max ? QString::number(min) : QStringLiteral("%1 to %2").arg(min).arg(max))
                     .arg(cells.size()));
    }

    // Refuses a padded cell instead of trimming it, so that names can be compared exactly as
    // written.
    QString name(const QString& cell, const char* what) const {
        if (cell.isEmpty() || cell != cell.trimmed() || cell.contains(QLatin1Char(' ')))
            fail(QStringLiteral("%1 '%2' is empty or has blanks").arg(QLatin1String(what), cell));
        return cell;
    }

    // Composes a namespace from the roots and turns a refusal into an error at the current row.
    QString ns(const QString& cell) const {
        if (cell.isEmpty())
            fail(QStringLiteral("empty namespace"));
        try {
            return composeNamespace(roots_, cell);
        } catch (const std::invalid_argument& e) {
            fail(QString::fromStdString(e.what()));
        }
    }

    // Unlike ns(), lets an empty cell through to composeNamespace().
    QString action(const QString& cell) const {
        try {
            return composeNamespace(roots_, cell);
        } catch (const std::invalid_argument& e) {
            fail(QString::fromStdString(e.what()));
        }
    }

    // The namespace value is composed here, so the steps receive it complete. The TableError that
    // ns() may throw is a runtime_error, not an invalid_argument, and so passes the catch below
    // unchanged.
    AttributeText attributeText(const QString& cell) const {
        try {
            AttributeText a = AttributeText::parse(cell);
            if (a.hasNamespace())
                a = a.withNamespace(ns(a.nameSpace()));
            return a;
        } catch (const std::invalid_argument& e) {
            fail(QString::fromStdString(e.what()));
        }
    }

    // Takes a decimal number or words separated by commas: "optional, nillable" gives Optional |
    // Nillable, and an empty cell gives 0. A number with bits outside KnownIndexFlags is refused.
    unsigned flags(const QString& cell) const {
        if (cell.isEmpty())
            return 0;
        bool numeric = false;
        const unsigned n = cell.toUInt(&numeric);
        if (numeric) {
            if (n & ~KnownIndexFlags)
                fail(QStringLiteral("unknown flag bits in %1").arg(cell));
            return n;
        }
        static const QHash<QString, unsigned> words{{QStringLiteral("optional"), Optional},
                                                    {QStringLiteral("unbounded"), Unbounded},
                                                    {QStringLiteral("nillable"), Nillable},
                                                    {QStringLiteral("unqualified"), Unqualified},
                                                    {QStringLiteral("attribute"), AttributeFlag},
                                                    {QStringLiteral("text"), TextFlag},
                                                    {QStringLiteral("ref"), RefFlag}};
        unsigned result = 0;
        // Blanks around a word are allowed, but a trailing comma leaves an empty word, which fails
        // as unknown.
        for (const QString& w : cell.split(QLatin1Char(','))) {
            const auto it = words.find(w.trimmed());
            if (it == words.end())
                fail(QStringLiteral("unknown flag '%1'").arg(w.trimmed()));
            result |= *it;
        }
        return result;
    }

    // Checks the form of the name now, while line_ is at its row, and leaves the lookup to
    // resolve().
    void typeLater(TypeRef* target, const QString& typeName) {
        pendingTypes_.push_back({target, name(typeName, "type"), line_});
    }

    // Classes, arrays, enumerations and strings share one set of names, and scalar names are
    // barred, so lookup() has a single answer for a name. The returned pointer stays valid after
    // the move, as only the ownership changes hands.
    template <typename T> T* declareType(std::unique_ptr<T> decl) {
        if (typesByName_.contains(decl->name))
            fail(QStringLiteral("type %1 declared twice").arg(decl->name));
        if (scalarByName(decl->name))
            fail(QStringLiteral("type %1 has a scalar's name").arg(decl->name));
        T* raw = decl.get();
        typesByName_.insert(raw->name, raw);
        table_.types_.push_back(std::move(decl));
        return raw;
    }

    // Steps run after the parser is gone, so they must capture locals only; naming a parser member
    // inside one would capture this.
    void step(std::function<void(Registry&)> s) { table_.steps_.push_back(std::move(s)); }

    InterfaceDecl* currentInterface(const char* row) const {
        if (!interface_)
            fail(QStringLiteral("%1 row before any interface").arg(QLatin1String(row)));
        return interface_;
    }

    void parseRow(const QStringList& cells) {
        const QString& kind = cells[0];
        // Members must directly follow their class, values their enumeration and params their
        // operation, because a row of another kind ends that context: after class, member, array,
        // a further member fails. Comments and blank lines do not interrupt, as tableRows()
        // dropped them. interface_ is not cleared here and lasts until the next interface row.
        if (kind != QLatin1String("member"))
            class_ = kind == QLatin1String("class") ? class_ : nullptr;
        if (kind != QLatin1String("value"))
            enum_ = kind == QLatin1String("enum") ? enum_ : nullptr;
        if (kind != QLatin1String("param"))
            operation_ = kind == QLatin1String("operation") ? operation_ : nullptr;

        if (kind == QLatin1String("interface"))
            interfaceRow(cells);
        else if (kind == QLatin1String("header"))
            headerRow(cells);
        else if (kind == QLatin1String("operation"))
            operationRow(cells);
        else if (kind == QLatin1String("operations"))
            operationsRow(cells);
        else if (kind == QLatin1String("param"))
            paramRow(cells);
        else if (kind == QLatin1String("methodinfo"))
            methodInfoRow(cells);
        else if (kind == QLatin1String("paraminfo"))
            paramInfoRow(cells);
        else if (kind == QLatin1String("class"))
            classRow(cells);
        else if (kind == QLatin1String("member"))
            memberRow(cells);
        else if (kind == QLatin1String("itemname"))
            itemNameRow(cells);
        else if (kind == QLatin1String("array"))
            arrayRow(cells);
        else if (kind == QLatin1String("enum"))
            enumRow(cells);
        else if (kind == QLatin1String("value"))
            valueRow(cells);
        else if (kind == QLatin1String("string"))
            stringRow(cells);
        else
            fail(QStringLiteral("unknown row kind '%1'").arg(kind));
    }

    // The interface is registered first, then its default action, and the document option only for
    // that style; rpc queues no step of its own. Operations from later rows still appear in the
    // declaration, since the steps hold a pointer to it.
    void interfaceRow(const QStringList& c) {
        expectCells(c, 7, 9);
        auto decl = std::make_unique<InterfaceDecl>();
        decl->unit = unit_;
        decl->name = name(c[1], "interface name");
        decl->guid = c[2];
        static const QRegularExpression guid(
            QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
        if (!guid.match(decl->guid).hasMatch())
            fail(QStringLiteral("GUID '%1' is not in the {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} form")
                     .arg(c[2]));
        for (const auto& other : table_.interfaces_)
            if (other->name == decl->name)
                fail(QStringLiteral("interface %1 declared twice").arg(decl->name));
        const QString nameSpace = ns(c[3]);
        const QString encoding = c[4];
        const QString defaultAction = action(c[5]);
        if (c[6] != QLatin1String("document") && c[6] != QLatin1String("rpc"))
            fail(QStringLiteral("style '%1' is neither document nor rpc").arg(c[6]));
        const bool document = c[6] == QLatin1String("document");
        // The optional marks are split at the first '=' only, so endpoint=a?b=c has the value
        // a?b=c. A mark whose field is already set is refused as repeated.
        for (qsizetype i = 7; i < c.size(); ++i) {
            const QString mark = c[i].section(QLatin1Char('='), 0, 0);
            const QString value = c[i].section(QLatin1Char('='), 1);
            if (mark == QLatin1String("callvia") && decl->callVia.isEmpty()) {
                decl->callVia = name(value, "interface name");
                // The named interface may stand further down, so resolve() checks it.
                callVias_.push_back({decl.get(), line_});
            } else if (mark == QLatin1String("endpoint") && decl->defaultEndpoint.isEmpty()) {
                decl->defaultEndpoint = ns(value);
            } else {
                fail(QStringLiteral("unknown or repeated mark '%1'").arg(c[i]));
            }
        }
        interface_ = decl.get();
        table_.interfaces_.push_back(std::move(decl));
        // A local copy for the steps to capture, because interface_ changes with the next
        // interface row.
        const InterfaceDecl* info = interface_;
        step([=](Registry& r) { r.RegisterInterface(info, nameSpace, encoding); });
        step([=](Registry& r) { r.RegisterDefaultSOAPAction(info, defaultAction); });
        if (document)
            step([=](Registry& r) { r.RegisterInvokeOptions(info, Registry::ioDocument); });
    }

    void headerRow(const QStringList& c) {
        expectCells(c, 6, 6);
        const InterfaceDecl* info = currentInterface("header");
        // The header class may be declared further down, so the step captures a shared holder
        // instead of a class pointer. It reads the holder only when it runs, after resolve() has
        // stored the class there.
        auto cls = std::make_shared<const ClassDecl*>(nullptr);
        pendingHeaderClasses_.push_back({cls.get(), name(c[1], "header class"), line_, true});
        const QString headerName = name(c[2], "header name");
        const QString headerNs = ns(c[3]);
        Registry::HeaderMethodType type;
        if (c[4] == QLatin1String("hmtAll"))
            type = Registry::HeaderMethodType::hmtAll;
        else if (c[4] == QLatin1String("hmtRequest"))
            type = Registry::HeaderMethodType::hmtRequest;
        else if (c[4] == QLatin1String("hmtResponse"))
            type = Registry::HeaderMethodType::hmtResponse;
        else
            fail(QStringLiteral("header method type '%1' unknown").arg(c[4]));
        if (c[5] != QLatin1String("true") && c[5] != QLatin1String("false"))
            fail(QStringLiteral("required '%1' is neither true nor false").arg(c[5]));
        const bool required = c[5] == QLatin1String("true");
        headerHolders_.push_back(cls);
        step([=](Registry& r) { r.RegisterHeaderClass(info, *cls, headerName, headerNs, type, required); });
    }

    void operationRow(const QStringList& c) {
        expectCells(c, 3, 3);
        InterfaceDecl* info = currentInterface("operation");
        const QString opName = name(c[1], "operation name");
        if (info->operation(opName))
            fail(QStringLiteral("operation %1 declared twice").arg(opName));
        info->operations.push_back(OperationDecl{opName, std::nullopt, {}});
        // Valid until the next operation row grows the vector, and that row sets the pointer anew.
        operation_ = &info->operations.back();
        // An empty type cell leaves the result unset, which is how an operation without a result
        // is written. Otherwise an empty TypeRef holds the place until resolve().
        if (!c[2].isEmpty()) {
            operation_->result = TypeRef{};
            // The operation vector may still grow: resolve through indexes, not pointers.
            pendingResults_.push_back({info, info->operations.size() - 1, c[2], line_});
        }
    }

    // The source must stand above, and the row may come once per interface, before its operation
    // rows. Copying waits for resolve(), when the types of the source's operations are known.
    void operationsRow(const QStringList& c) {
        expectCells(c, 2, 2);
        InterfaceDecl* info = currentInterface("operations");
        if (!info->operations.empty() ||
            std::any_of(operationSources_.begin(), operationSources_.end(),
                        [&](const OperationSource& o) { return o.target == info; }))
            fail(QStringLiteral("operations row not right after its interface"));
        const InterfaceDecl* source = declaredInterface(c[1]);
        if (!source || source == info)
            fail(QStringLiteral("interface %1 is not declared above").arg(c[1]));
        operationSources_.push_back({info, source, line_});
    }

    // Sees only the interfaces read so far, which is what makes an operations row refer upwards.
    // When resolve() calls it, the whole table is there.
    const InterfaceDecl* declaredInterface(const QString& interfaceName) const {
        for (const auto& i : table_.interfaces_)
            if (i->name == interfaceName)
                return i.get();
        return nullptr;
    }

    void paramRow(const QStringList& c) {
        expectCells(c, 4, 5);
        if (!operation_)
            fail(QStringLiteral("param row not after an operation"));
        ParamDecl p;
        p.name = name(c[1], "parameter name");
        if (operation_->param(p.name))
            fail(QStringLiteral("parameter %1 declared twice").arg(p.name));
        const QString mode = c[3];
        // The '&' forms share the mode and differ only in byReference: "const&" gives Const with
        // byReference true, "const" gives Const with false.
        if (mode == QLatin1String("const") || mode == QLatin1String("const&"))
            p.mode = ParamMode::Const;
        else if (mode == QLatin1String("var") || mode == QLatin1String("var&"))
            p.mode = ParamMode::Var;
        else if (mode == QLatin1String("out"))
            p.mode = ParamMode::Out;
        else
            fail(QStringLiteral("parameter mode '%1' unknown").arg(mode));
        p.byReference = mode.endsWith(QLatin1Char('&'));
        p.secret = secretMark(c, 4);
        InterfaceDecl* info = interface_;
        // The operation's position in its interface is stored because the pointer goes stale once
        // another operation row grows the vector. interface_ is still the owner here, since an
        // interface row clears operation_.
        const size_t op = static_cast<size_t>(operation_ - info->operations.data());
        operation_->params.push_back(p);
        pendingParams_.push_back({info, op, operation_->params.size() - 1, c[2], line_});
    }

    void methodInfoRow(const QStringList& c) {
        expectCells(c, 5, 5);
        const InterfaceDecl* info = currentInterface("methodinfo");
        const QString op = name(c[1], "operation name");
        if (!info->operation(op))
            fail(QStringLiteral("operation %1 is not declared by %2").arg(op, info->name));
        const QString external = c[2];
        const AttributeText returnName = attributeText(c[3]);
        if (!returnName.isEmpty() &&
            (!returnName.hasReturnName() || returnName.hasNamespace() || returnName.hasArrayItemName()))
            fail(QStringLiteral("a method's attribute text holds only ReturnName"));
        const unsigned f = flags(c[4]);
        // Remembered for paraminfo rows, which may name the result like a parameter; the
        // methodinfo row must therefore come first. The operation part is lowercased here and in
        // the lookup, so GetRate of IRates is stored as IRates.getrate.
        returnNames_[info->name + QLatin1Char('.') + op.toLower()] = returnName.returnName();
        step([=](Registry& r) { r.RegisterMethodInfo(info, op, external, returnName, f); });
    }

    void paramInfoRow(const QStringList& c) {
        expectCells(c, 6, 6);
        const InterfaceDecl* info = currentInterface("paraminfo");
        const QString op = name(c[1], "operation name");
        const OperationDecl* decl = info->operation(op);
        if (!decl)
            fail(QStringLiteral("operation %1 is not declared by %2").arg(op, info->name));
        const QString param = name(c[2], "parameter name");
        const QString returnName = returnNames_.value(info->name + QLatin1Char('.') + op.toLower());
        // Without a registered result name the lookup gives an empty string, which cannot equal
        // param because name() refuses empty cells.
        if (!decl->param(param) && param != returnName)
            fail(QStringLiteral("%1 is neither a parameter of %2 nor its registered result name")
                     .arg(param, op));
        const QString external = c[3];
        const AttributeText nsText = attributeText(c[4]);
        if (nsText.hasReturnName())
            fail(QStringLiteral("a parameter's attribute text holds no ReturnName"));
        const unsigned f = flags(c[5]);
        step([=](Registry& r) { r.RegisterParamInfo(info, op, param, external, nsText, f); });
    }

    void classRow(const QStringList& c) {
        expectCells(c, 5, 5);
        const QString uri = ns(c[1]);
        auto decl = std::make_unique<ClassDecl>(unit_, name(c[2], "class name"));
        const QString extName = c[3];
        const QString parent = name(c[4], "parent");
        ClassDecl* cls = declareType(std::move(decl));
        // The header mark passes down the chain: a class under TSOAPHeader has it, and a class
        // derived from that one copies it from its base. resolve() relies on it when it checks
        // header rows.
        if (parent == QLatin1String("TSOAPHeader")) {
            cls->header = true;
        } else if (parent != QLatin1String("TRemotable")) {
            // A parent must stand above its child, which keeps the base chain free of cycles. A
            // class that names itself fails too, since it enters classesRegistered_ only after
            // this check.
            const auto it = classesRegistered_.find(parent);
            if (it == classesRegistered_.end())
                fail(QStringLiteral("parent %1 of %2 is not a class registered above it")
                         .arg(parent, cls->name));
            cls->base = *it;
            cls->header = (*it)->header;
        }
        classesRegistered_.insert(cls->name, cls);
        class_ = cls;
        step([=](Registry& r) { r.RegisterXSClass(cls, uri, cls->name, extName); });
    }

    // The mark is an optional last cell. A missing cell means false, but one that is there must
    // read "secret", so a row ending in '|' with nothing after it fails.
    bool secretMark(const QStringList& c, qsizetype at) const {
        if (c.size() <= at)
            return false;
        if (c[at] != QLatin1String("secret"))
            fail(QStringLiteral("unknown mark '%1'").arg(c[at]));
        return true;
    }

    void memberRow(const QStringList& c) {
        expectCells(c, 4, 5);
        if (!class_)
            fail(QStringLiteral("member row not after a class"));
        const QString memberName = name(c[1], "member name");
        if (class_->member(memberName))
            fail(QStringLiteral("member %1 declared twice in %2").arg(memberName, class_->name));
        class_->members.push_back(MemberDecl{memberName, TypeRef{}, flags(c[3]), class_, secretMark(c, 4)});
        // The type is filled in later by index, since further members may move the elements of the
        // vector.
        pendingMembers_.push_back({class_, class_->members.size() - 1, c[2], line_});
    }

    void itemNameRow(const QStringList& c) {
        expectCells(c, 4, 4);
        const QString clsName = name(c[1], "class name");
        // Only classes above this row are found, and the member must already be among their rows.
        const auto it = classesRegistered_.find(clsName);
        if (it == classesRegistered_.end())
            fail(QStringLiteral("item name for %1 before its class is registered").arg(clsName));
        const ClassDecl* cls = *it;
        const QString member = name(c[2], "member name");
        if (!cls->member(member))
            fail(QStringLiteral("%1 has no member %2").arg(clsName, member));
        const AttributeText text = attributeText(c[3]);
        if (!text.hasArrayItemName() || text.hasNamespace() || text.hasReturnName())
            fail(QStringLiteral("an item name's attribute text holds only ArrayItemName"));
        // Whether the member is an array is unknown until its type is resolved, so that check
        // waits.
        itemNameChecks_.push_back({cls, member, line_});
        step([=](Registry& r) { r.RegisterExternalPropName(cls, member, text); });
    }

    void arrayRow(const QStringList& c) {
        expectCells(c, 5, 5);
        const QString uri = ns(c[1]);
        ArrayDecl* a = declareType(std::make_unique<ArrayDecl>(unit_, name(c[2], "array name")));
        const QString extName = c[3];
        // The item type may be declared further down. The array declaration does not move, so the
        // address of its item can be kept.
        typeLater(&a->item, c[4]);
        step([=](Registry& r) { r.RegisterXSInfo(a, uri, a->name, extName); });
    }

    void enumRow(const QStringList& c) {
        expectCells(c, 4, 4);
        const QString uri = ns(c[1]);
        EnumDecl* e = declareType(std::make_unique<EnumDecl>(unit_, name(c[2], "enumeration name")));
        const QString extName = c[3];
        enum_ = e;
        // The values come in the rows after this one, so a missing list shows only at the end.
        enumsToCheck_.push_back({e, line_});
        step([=](Registry& r) { r.RegisterXSInfo(e, uri, e->name, extName); });
    }

    void valueRow(const QStringList& c) {
        expectCells(c, 2, 2);
        if (!enum_)
            fail(QStringLiteral("value row not after an enumeration"));
        // The marker stores an empty string, which keeps the values after it at their positions.
        // It returns before the duplicate check and may thus occur more than once; an ordinary
        // value cannot be empty, as name() refuses that.
        if (c[1] == QLatin1String(WithheldValue)) {
            enum_->values << QString();
            return;
        }
        const QString value = name(c[1], "value");
        if (enum_->values.contains(value))
            fail(QStringLiteral("value %1 twice in %2").arg(value, enum_->name));
        enum_->values << value;
    }

    void stringRow(const QStringList& c) {
        expectCells(c, 4, 4);
        const QString uri = ns(c[1]);
        NamedStringDecl* s = declareType(std::make_unique<NamedStringDecl>(unit_, name(c[2], "type name")));
        const QString extName = c[3];
        step([=](Registry& r) { r.RegisterXSInfo(s, uri, s->name, extName); });
    }

    // The line is the row index saved with the pending entry, so the error names the row that used
    // the type and not the last one read.
    TypeRef lookup(const QString& typeName, int line) {
        if (const auto s = scalarByName(typeName))
            return TypeRef::of(*s);
        const auto it = typesByName_.find(typeName);
        if (it == typesByName_.end())
            throw errorAt(line,
                             QStringLiteral("type %1 is neither a scalar nor declared").arg(typeName));
        return TypeRef::of(*it);
    }

    // The order matters. Operations are copied after their results and parameters have types,
    // callvia is compared after the copying so that taken-over operations count, and item names
    // are checked after the members have types. The first failure throws and ends the parse.
    void resolve() {
        for (const PendingType& p : pendingTypes_)
            *p.target = lookup(p.name, p.line);
        for (const auto& p : pendingResults_)
            p.info->operations[p.op].result = lookup(p.type, p.line);
        for (const auto& p : pendingParams_)
            p.info->operations[p.op].params[p.param].type = lookup(p.type, p.line);
        for (const auto& p : pendingMembers_)
            p.cls->members[p.member].type = lookup(p.type, p.line);
        // Copied in row order once their types are resolved; an interface declared this way has no operations
        // of its own.
        for (const OperationSource& o : operationSources_) {
            // Catches operation rows written after an operations row. Chains work: if B takes the
            // operations of A and C those of B, B is filled first because its row stands earlier.
            if (!o.target->operations.empty())
                throw errorAt(o.line, QStringLiteral("%1 declares operations beside those of %2")
                                          .arg(o.target->name, o.from->name));
            o.target->operations = o.from->operations;
        }
        // The interface called through may stand anywhere in the table. Only operation names are
        // compared, not parameters or results.
        for (const auto& v : callVias_) {
            const InterfaceDecl* via = declaredInterface(v.decl->callVia);
            if (!via || via == v.decl)
                throw errorAt(v.line, QStringLiteral("callvia names no other interface of the table"));
            for (const OperationDecl& op : v.decl->operations)
                if (!via->operation(op.name))
                    throw errorAt(
                        v.line, QStringLiteral("%1 does not serve the operation %2").arg(via->name, op.name));
        }
        for (const PendingClassRef& p : pendingHeaderClasses_) {
            const TypeRef t = lookup(p.name, p.line);
            // The kind is tested first, since the cast to ClassDecl is valid only for a class.
            if (!t.isKind(TypeKind::Class) || !static_cast<const ClassDecl*>(t.decl)->header)
                throw errorAt(p.line, QStringLiteral("%1 is not a header class").arg(p.name));
            *p.target = static_cast<const ClassDecl*>(t.decl);
        }
        // The member was found when its row was read, so only its type is left to test.
        for (const auto& c : itemNameChecks_)
            if (!c.cls->member(c.member)->type.isKind(TypeKind::Array))
                throw errorAt(c.line, QStringLiteral("member %1 of %2 is not an array").arg(c.member, c.cls->name));
        // Withheld values count here, as they add an entry too.
        for (const auto& e : enumsToCheck_)
            if (e.decl->values.isEmpty())
                throw errorAt(e.line,
                                 QStringLiteral("enumeration %1 has no values").arg(e.decl->name));
    }

    QString unit_;
    // Held by reference, so the caller's roots must outlive the parser.
    const NamespaceRoots& roots_;
    BindingTable table_;
    std::vector<TableRow> rows_;
    int line_ = 0; // the row being read
    InterfaceDecl* interface_ = nullptr;
    OperationDecl* operation_ = nullptr;
    ClassDecl* class_ = nullptr;
    EnumDecl* enum_ = nullptr;
    QHash<QString, TypeDecl*> typesByName_;
    // Classes whose rows have been read. Parents and item names are looked up here and not in
    // typesByName_, so a type of another kind is refused.
    QHash<QString, ClassDecl*> classesRegistered_;
    QHash<QString, QString> returnNames_;
    std::vector<PendingType> pendingTypes_;
    std::vector<PendingClassRef> pendingHeaderClasses_;
    // Keeps alive the holders that the targets of pendingHeaderClasses_ point into until resolve()
    // has written them.
    std::vector<std::shared_ptr<const ClassDecl*>> headerHolders_;
    struct PendingResult {
        InterfaceDecl* info;
        size_t op;
        QString type;
        int line;
    };
    struct PendingParam {
        InterfaceDecl* info;
        size_t op;
        size_t param;
        QString type;
        int line;
    };
    struct PendingMember {
        ClassDecl* cls;
        size_t member;
        QString type;
        int line;
    };
    struct ItemNameCheck {
        const ClassDecl* cls;
        QString member;
        int line;
    };
    struct EnumCheck {
        EnumDecl* decl;
        int line;
    };
    struct OperationSource {
        InterfaceDecl* target;
        const InterfaceDecl* from;
        int line;
    };
    std::vector<OperationSource> operationSources_;
    struct CallVia {
        const InterfaceDecl* decl;
        int line;
    };
    std::vector<CallVia> callVias_;
    std::vector<PendingResult> pendingResults_;
    std::vector<PendingParam> pendingParams_;
    std::vector<PendingMember> pendingMembers_;
    std::vector<ItemNameCheck> itemNameChecks_;
    std::vector<EnumCheck> enumsToCheck_;
};

// The parser is a temporary that lives for this one call; only the table leaves it.
BindingTable BindingTable::parse(const QString& unit, const QString& text, const NamespaceRoots& roots) {
    return TableParser(unit, roots).parse(text, {});
}

// An error in an extra row names that row's own file and line, while the unit stays the one given
// here.
BindingTable BindingTable::parse(const QString& unit, const QString& text, const NamespaceRoots& roots,
                                 const std::vector<TableRow>& moreRows) {
    return TableParser(unit, roots).parse(text, moreRows);
}

} // namespace soap
