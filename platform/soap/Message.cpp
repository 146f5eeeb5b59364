/*
 * Checks a call's arguments against the declared operation and resolves registered types and item
 * names for the wire.
 */
#include "platform/soap/Message.h"

#include <stdexcept>

namespace soap {

// The result points into the list, so it holds only while the list stays unchanged. Case matters,
// and the first of several equal names wins.
const Value* findNamed(const Arguments& list, const QString& name) {
    for (const NamedValue& n : list)
        if (n.name == name)
            return &n.value;
    return nullptr;
}

Registry::TypeEntry registeredType(const Registry& registry, const TypeDecl* decl) {
    const auto e = registry.registration(decl);
    if (!e)
        throw std::invalid_argument(
            QStringLiteral("o tipo %1 não está registrado").arg(decl->name).toStdString());
    return *e;
}

QString defaultItemName(const Registry& registry, const TypeRef& item) {
    return item.isScalar() ? xsdTypeName(item.scalar) : registeredType(registry, item.decl).xmlName();
}

// Looks only at what was passed: an omitted parameter raises nothing here. The mode is tested
// before the type, so an Out parameter is refused whatever its value.
void checkArguments(const OperationDecl& operation, const Arguments& args) {
    for (const NamedValue& a : args) {
        const ParamDecl* p = operation.param(a.name);
        if (!p || p->mode == ParamMode::Out)
            throw std::invalid_argument(QStringLiteral("%1 não é parâmetro de entrada de %2")
                                            .arg(a.name, operation.name)
                                            .toStdString());
        if (!a.value.fits(p->type))
            throw std::invalid_argument(
                QStringLiteral("o parâmetro %1 recebe %2").arg(a.name, p->type.name()).toStdString());
    }
}

} // namespace soap
