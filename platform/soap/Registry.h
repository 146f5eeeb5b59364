#pragma once

#include "platform/soap/AttributeText.h"
#include "platform/soap/Declarations.h"

#include <QMutex>
#include <QString>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace soap {

// The platform's two SOAP type registries in one object: the invokable registry (interfaces, their default
// SOAP actions, invoke options, method, parameter and header registrations) and the remotable class registry
// (contract classes, XS infos, external property names). The operations keep their platform names and rules:
// the first registration wins, a repeated one is ignored, a call whose target is not registered does nothing,
// and a lookup by namespace and XML name returns the first match. Every operation takes the registry's lock.
// The registry also owns the declarations registered with it, so a registration never outlives its target.
class Registry {
public:
    enum InvokeOption : unsigned { ioDocument = 0x01, ioLiteral = 0x02 };
    enum class HeaderMethodType { hmtAll, hmtRequest, hmtResponse };
    enum class MultiRefOption { ocDefault, ocMultiRef, ocNoMultiRef };

    struct ParamInfo {
        QString name; // as first registered
        QString externalName;
        AttributeText nameSpace;
        unsigned flags = 0;
    };
    struct MethodInfo {
        QString name;           // as first registered
        bool described = false; // RegisterMethodInfo was called
        QString externalName;
        AttributeText returnName;
        unsigned flags = 0;
        std::vector<ParamInfo> params;
        const ParamInfo* param(const QString& name) const; // without regard to case
    };
    struct HeaderInfo {
        const ClassDecl* cls = nullptr;
        QString name;
        QString nameSpace;
        HeaderMethodType methodType = HeaderMethodType::hmtAll;
        bool required = false;
    };
    struct InterfaceEntry {
        const InterfaceDecl* info = nullptr;
        QString nameSpace;
        QString encoding;
        QString doc;
        QString extName;
        bool hasDefaultAction = false;
        QString defaultAction;
        unsigned invokeOptions = 0;
        std::vector<MethodInfo> methods;
        std::vector<HeaderInfo> headers;
        const MethodInfo* method(const QString& name) const; // without regard to case
        bool isDocument() const { return invokeOptions & ioDocument; }
    };
    struct PropName {
        QString member;
        AttributeText externalName;
    };
    struct TypeEntry {
        const TypeDecl* info = nullptr;
        bool isClass = false;
        QString uri;
        QString name;
        QString extName;
        bool isScalar = false;
        MultiRefOption multiRef = MultiRefOption::ocDefault;
        std::vector<PropName> propNames;
        QString xmlName() const { return extName.isEmpty() ? name : extName; }
    };
    struct JournalEntry {
        QString unit;
        QString call;
    };

    Registry() = default;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // --- InvRegistry
    void RegisterInterface(const InterfaceDecl* info, const QString& nameSpace, const QString& wsdlEncoding,
                           const QString& doc = {}, const QString& extName = {});
    void RegisterDefaultSOAPAction(const InterfaceDecl* info, const QString& defSOAPAction);
    void RegisterInvokeOptions(const InterfaceDecl* info, InvokeOption option);
    void RegisterMethodInfo(const InterfaceDecl* info, const QString& internalName,
                            const QString& externalName, const AttributeText& returnName,
                            unsigned xmlOptions);
    void RegisterParamInfo(const InterfaceDecl* info, const QString& methodName,
                           const QString& internalParamName, const QString& externalParamName,
                           const AttributeText& nameSpace, unsigned xmlOptions);
    void RegisterHeaderClass(const InterfaceDecl* info, const ClassDecl* aClass, const QString& headerName,
                             const QString& headerNamespace, HeaderMethodType defaultMethodType,
                             bool required);
    // --- RemClassRegistry
    void RegisterXSClass(const ClassDecl* aClass, const QString& uri, const QString& name,
                         const QString& extName, bool isScalar = false,
                         MultiRefOption multiRefOpt = MultiRefOption::ocDefault);
    void RegisterXSInfo(const TypeDecl* info, const QString& uri, const QString& name,
                        const QString& extName);
    void RegisterExternalPropName(const ClassDecl* info, const QString& internalName,
                                  const AttributeText& externalName);

    // --- Lookups (copies, taken under the lock)
    std::optional<InterfaceEntry> interfaceEntry(const InterfaceDecl* info) const;
    std::optional<InterfaceEntry> interfaceByName(const QString& name) const;
    // The registered default action with "%operationName%" replaced; without one, namespace + "#" +
    // operation. Empty when the interface is not registered.
    QString soapAction(const InterfaceDecl* info, const QString& operation) const;
    // The first registration of a type (by its declaration).
    std::optional<TypeEntry> registration(const TypeDecl* info) const;
    // The first class or XS info registered under this namespace and XML name.
    std::optional<TypeEntry> findXmlType(const QString& uri, const QString& xmlName) const;
    std::optional<TypeEntry> findClass(const QString& uri, const QString& xmlName) const;
    // The external name of a member, from the first registration of its class (or of a base class).
    std::optional<AttributeText> externalPropName(const ClassDecl* info, const QString& member) const;
    std::vector<TypeEntry> types() const;
    std::vector<InterfaceEntry> interfaces() const;

    // --- Declarations the registry keeps alive
    template <typename T> T* adopt(std::unique_ptr<T> decl) {
        QMutexLocker lock(&mutex_);
        T* raw = decl.get();
        if constexpr (std::is_same_v<T, InterfaceDecl>)
            interfaceDecls_.push_back(std::move(decl));
        else
            typeDecls_.push_back(std::move(decl));
        return raw;
    }
    const InterfaceDecl* interfaceDecl(const QString& name) const;

    // --- Journal: when enabled, every registration call is recorded with the unit set by setJournalUnit.
    void enableJournal(bool on);
    void setJournalUnit(const QString& unit);
    std::vector<JournalEntry> journal() const;

private:
    InterfaceEntry* findInterface(const InterfaceDecl* info);
    static MethodInfo* methodOf(InterfaceEntry& entry, const QString& name);
    const TypeEntry* firstRegistration(const TypeDecl* info) const;
    void record(const QString& call);

    mutable QMutex mutex_;
    std::deque<InterfaceEntry> interfaces_;
    std::deque<TypeEntry> types_;
    std::vector<std::unique_ptr<InterfaceDecl>> interfaceDecls_;
    std::vector<std::unique_ptr<TypeDecl>> typeDecls_;
    bool journalOn_ = false;
    QString journalUnit_;
    std::vector<JournalEntry> journal_;
};

} // namespace soap
