/*
 * Keeps interface and type registrations in the order they arrive and answers lookups by
 * declaration or name. A Register call takes the lock, journals itself if the journal is on, then
 * finds or creates its entry. An interface must therefore be registered before its actions,
 * options, methods, parameters and headers, and a class before its external property names. Entry
 * lookups return copies, which stay readable once the lock is released.
 */
#include "platform/soap/Registry.h"

namespace soap {

namespace {
QString quoted(const QString& s) {
    return QLatin1Char('"') + s + QLatin1Char('"');
}
QString nameOf(const InterfaceDecl* info) {
    return info ? info->name : QStringLiteral("nil");
}
QString nameOf(const TypeDecl* info) {
    return info ? info->name : QStringLiteral("nil");
}
QString boolText(bool b) {
    return b ? QStringLiteral("true") : QStringLiteral("false");
}
} // namespace

const Registry::ParamInfo* Registry::MethodInfo::param(const QString& paramName) const {
    for (const ParamInfo& p : params)
        if (p.name.compare(paramName, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Registry::MethodInfo* Registry::InterfaceEntry::method(const QString& methodName) const {
    for (const MethodInfo& m : methods)
        if (m.name.compare(methodName, Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

// The operation, found without regard to case, added when missing.
Registry::MethodInfo* Registry::methodOf(InterfaceEntry& e, const QString& name) {
    for (MethodInfo& m : e.methods)
        if (m.name.compare(name, Qt::CaseInsensitive) == 0)
            return &m;
    // The entry starts undescribed, since a parameter may be registered before its method. The
    // returned pointer holds only until the next method is added to this interface, because the
    // vector may reallocate.
    e.methods.push_back(MethodInfo{name, false, {}, {}, 0, {}});
    return &e.methods.back();
}

// Takes no lock, like the other private helpers: the caller already holds it, and QMutex is not
// recursive, so locking again would deadlock.
Registry::InterfaceEntry* Registry::findInterface(const InterfaceDecl* info) {
    for (InterfaceEntry& e : interfaces_)
        if (e.info == info)
            return &e;
    return nullptr;
}

// A type can have several entries under different names; scanning from the front makes the
// earliest one decide.
const Registry::TypeEntry* Registry::firstRegistration(const TypeDecl* info) const {
    for (const TypeEntry& t : types_)
        if (t.info == info)
            return &t;
    return nullptr;
}

// Callers run this before their null and duplicate checks, so the journal also shows calls that
// changed nothing.
void Registry::record(const QString& call) {
    if (journalOn_)
        journal_.push_back({journalUnit_, call});
}

void Registry::RegisterInterface(const InterfaceDecl* info, const QString& nameSpace,
                                 const QString& wsdlEncoding, const QString& doc, const QString& extName) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterInterface(%1, %2, %3, %4, %5)")
               .arg(nameOf(info), quoted(nameSpace), quoted(wsdlEncoding), quoted(doc), quoted(extName)));
    if (!info || findInterface(info))
        return;
    InterfaceEntry e;
    e.info = info;
    e.nameSpace = nameSpace;
    e.encoding = wsdlEncoding;
    e.doc = doc;
    e.extName = extName;
    interfaces_.push_back(std::move(e));
}

void Registry::RegisterDefaultSOAPAction(const InterfaceDecl* info, const QString& defSOAPAction) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterDefaultSOAPAction(%1, %2)").arg(nameOf(info), quoted(defSOAPAction)));
    // A later call replaces the action. The flag, not the text, marks an action as registered, so
    // an empty one still counts in soapAction.
    if (InterfaceEntry* e = findInterface(info)) {
        e->defaultAction = defSOAPAction;
        e->hasDefaultAction = true;
    }
}

void Registry::RegisterInvokeOptions(const InterfaceDecl* info, InvokeOption option) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterInvokeOptions(%1, %2)")
               .arg(nameOf(info),
                    option == ioDocument ? QStringLiteral("ioDocument") : QStringLiteral("ioLiteral")));
    // Options accumulate: ioDocument followed by ioLiteral leaves 0x03.
    if (InterfaceEntry* e = findInterface(info))
        e->invokeOptions |= option;
}

void Registry::RegisterMethodInfo(const InterfaceDecl* info, const QString& internalName,
                                  const QString& externalName, const AttributeText& returnName,
                                  unsigned xmlOptions) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterMethodInfo(%1, %2, %3, %4, %5)")
               .arg(nameOf(info), quoted(internalName), quoted(externalName), quoted(returnName.toText()))
               .arg(xmlOptions));
    InterfaceEntry* e = findInterface(info);
    if (!e)
        return;
    // The entry may already exist from RegisterParamInfo. Its parameters and first spelling of the
    // name are kept, while the fields below are overwritten, flags included.
    MethodInfo* m = methodOf(*e, internalName);
    m->described = true;
    m->externalName = externalName;
    m->returnName = returnName;
    m->flags = xmlOptions;
}

void Registry::RegisterParamInfo(const InterfaceDecl* info, const QString& methodName,
                                 const QString& internalParamName, const QString& externalParamName,
                                 const AttributeText& nameSpace, unsigned xmlOptions) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterParamInfo(%1, %2, %3, %4, %5, %6)")
               .arg(nameOf(info), quoted(methodName), quoted(internalParamName), quoted(externalParamName),
                    quoted(nameSpace.toText()))
               .arg(xmlOptions));
    InterfaceEntry* e = findInterface(info);
    if (!e)
        return;
    // Creates the method when it is not there yet, so parameters and method info can arrive in
    // either order.
    MethodInfo* m = methodOf(*e, methodName);
    auto p = std::find_if(m->params.begin(), m->params.end(), [&](const ParamInfo& x) {
        return x.name.compare(internalParamName, Qt::CaseInsensitive) == 0;
    });
    if (p == m->params.end()) {
        m->params.push_back(ParamInfo{internalParamName, {}, {}, 0});
        // push_back may have moved the elements, so the iterator is taken afresh.
        p = std::prev(m->params.end());
    }
    // A repeated call replaces the external name and namespace but adds its flags to the earlier
    // ones: 0x1 and then 0x4 leave 0x5.
    p->externalName = externalParamName;
    p->nameSpace = nameSpace;
    p->flags |= xmlOptions;
}

void Registry::RegisterHeaderClass(const InterfaceDecl* info, const ClassDecl* aClass,
                                   const QString& headerName, const QString& headerNamespace,
                                   HeaderMethodType defaultMethodType, bool required) {
    QMutexLocker lock(&mutex_);
    // Indexed by the enum's value, so the order must follow the declaration of HeaderMethodType.
    static const char* const types[] = {"hmtAll", "hmtRequest", "hmtResponse"};
    record(QStringLiteral("RegisterHeaderClass(%1, %2, %3, %4, %5, %6)")
               .arg(nameOf(info), nameOf(aClass), quoted(headerName), quoted(headerNamespace),
                    QLatin1String(types[static_cast<int>(defaultMethodType)]), boolText(required)));
    InterfaceEntry* e = findInterface(info);
    if (!e || !aClass)
        return;
    // An interface holds one header per class; a second registration of the class is dropped even
    // under another header name.
    for (const HeaderInfo& h : e->headers)
        if (h.cls == aClass)
            return;
    e->headers.push_back(HeaderInfo{aClass, headerName, headerNamespace, defaultMethodType, required});
}

void Registry::RegisterXSClass(const ClassDecl* aClass, const QString& uri, const QString& name,
                               const QString& extName, bool isScalar, MultiRefOption multiRefOpt) {
    QMutexLocker lock(&mutex_);
    // The order must follow the declaration of MultiRefOption, whose value is the index.
    static const char* const options[] = {"ocDefault", "ocMultiRef", "ocNoMultiRef"};
    record(QStringLiteral("RegisterXSClass(%1, %2, %3, %4, %5, %6)")
               .arg(nameOf(aClass), quoted(uri), quoted(name), quoted(extName), boolText(isScalar),
                    QLatin1String(options[static_cast<int>(multiRefOpt)])));
    if (!aClass)
        return;
    // Only the same class under the same name is a duplicate. Registered as "A" and then "B", a
    // class has two entries: both can be found by XML name, but registration() returns "A".
    for (const TypeEntry& t : types_)
        if (t.info == aClass && t.name == name)
            return;
    types_.push_back(TypeEntry{aClass, true, uri, name, extName, isScalar, multiRefOpt, {}});
}

void Registry::RegisterXSInfo(const TypeDecl* info, const QString& uri, const QString& name,
                              const QString& extName) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterXSInfo(%1, %2, %3, %4)")
               .arg(nameOf(info), quoted(uri), quoted(name), quoted(extName)));
    if (!info)
        return;
    for (const TypeEntry& t : types_)
        if (t.info == info && t.name == name)
            return;
    // isClass is false, so findXmlType can return this entry while findClass passes over it.
    types_.push_back(TypeEntry{info, false, uri, name, extName, false, MultiRefOption::ocDefault, {}});
}

void Registry::RegisterExternalPropName(const ClassDecl* info, const QString& internalName,
                                        const AttributeText& externalName) {
    QMutexLocker lock(&mutex_);
    record(QStringLiteral("RegisterExternalPropName(%1, %2, %3)")
               .arg(nameOf(info), quoted(internalName), quoted(externalName.toText())));
    // The name goes to the earliest entry of the class, the same one externalPropName reads.
    // Repeats are appended, and the lookup stops at the first match, so the first external name
    // stays in force.
    for (TypeEntry& t : types_) {
        if (t.info == info) {
            t.propNames.push_back(PropName{internalName, externalName});
            return;
        }
    }
}

std::optional<Registry::InterfaceEntry> Registry::interfaceEntry(const InterfaceDecl* info) const {
    QMutexLocker lock(&mutex_);
    for (const InterfaceEntry& e : interfaces_)
        if (e.info == info)
            return e;
    return std::nullopt;
}

std::optional<Registry::InterfaceEntry> Registry::interfaceByName(const QString& name) const {
    QMutexLocker lock(&mutex_);
    for (const InterfaceEntry& e : interfaces_)
        if (e.info->name == name)
            return e;
    return std::nullopt;
}

// Takes no lock itself, because interfaceEntry does. Without a default action, namespace "urn:x"
// and operation "Op" give "urn:x#Op"; with the default "urn:x/%operationName%" the result is
// "urn:x/Op".
QString Registry::soapAction(const InterfaceDecl* info, const QString& operation) const {
    const std::optional<InterfaceEntry> e = interfaceEntry(info);
    if (!e)
        return {};
    if (!e->hasDefaultAction)
        return e->nameSpace + QLatin1Char('#') + operation;
    QString action = e->defaultAction;
    return action.replace(QLatin1String("%operationName%"), operation);
}

std::optional<Registry::TypeEntry> Registry::registration(const TypeDecl* info) const {
    QMutexLocker lock(&mutex_);
    if (const TypeEntry* t = firstRegistration(info))
        return *t;
    return std::nullopt;
}

std::optional<Registry::TypeEntry> Registry::findXmlType(const QString& uri, const QString& xmlName) const {
    QMutexLocker lock(&mutex_);
    // Compares the effective XML name: an entry with name "A" and extName "B" is found as "B" and
    // not as "A".
    for (const TypeEntry& t : types_)
        if (t.uri == uri && t.xmlName() == xmlName)
            return t;
    return std::nullopt;
}

std::optional<Registry::TypeEntry> Registry::findClass(const QString& uri, const QString& xmlName) const {
    QMutexLocker lock(&mutex_);
    for (const TypeEntry& t : types_)
        if (t.isClass && t.uri == uri && t.xmlName() == xmlName)
            return t;
    return std::nullopt;
}

std::optional<AttributeText> Registry::externalPropName(const ClassDecl* info, const QString& member) const {
    QMutexLocker lock(&mutex_);
    // Walks from the class towards its bases, so a name registered on a derived class hides the
    // one on its base. Unregistered classes on the way are skipped, and the member name must match
    // in case.
    for (const ClassDecl* c = info; c; c = c->base) {
        if (const TypeEntry* t = firstRegistration(c))
            for (const PropName& p : t->propNames)
                if (p.member == member)
                    return p.externalName;
    }
    return std::nullopt;
}

std::vector<Registry::TypeEntry> Registry::types() const {
    QMutexLocker lock(&mutex_);
    return {types_.begin(), types_.end()};
}

std::vector<Registry::InterfaceEntry> Registry::interfaces() const {
    QMutexLocker lock(&mutex_);
    return {interfaces_.begin(), interfaces_.end()};
}

const InterfaceDecl* Registry::interfaceDecl(const QString& name) const {
    QMutexLocker lock(&mutex_);
    // The pointer remains valid after the lock is released: the registry owns the declaration, and
    // growth of the vector moves only the unique_ptr, not the object.
    for (const auto& d : interfaceDecls_)
        if (d->name == name)
            return d.get();
    return nullptr;
}

void Registry::enableJournal(bool on) {
    QMutexLocker lock(&mutex_);
    // Switching the journal off keeps the entries already recorded.
    journalOn_ = on;
}

void Registry::setJournalUnit(const QString& unit) {
    QMutexLocker lock(&mutex_);
    // Applies to the calls recorded from now on, until the next change; earlier entries keep their
    // unit.
    journalUnit_ = unit;
}

std::vector<Registry::JournalEntry> Registry::journal() const {
    QMutexLocker lock(&mutex_);
    return journal_;
}

} // namespace soap
