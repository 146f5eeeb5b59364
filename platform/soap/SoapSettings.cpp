/*
 * Reads the installation's INI file into namespace roots and settings per binding, and answers
 * lookups from them. The load starts from defaults and replaces one only by a value that passes
 * its check, collecting a message for each value that fails. Those messages end up together in the
 * error field, so bad values are reported there and not thrown. A binding with no accepted
 * endpoint carries a placeholder host, which isPlaceholder recognises.
 */
#include "platform/soap/SoapSettings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace soap {

QUrl SoapSettings::placeholderEndpoint(const QString& interfaceName) {
    return QUrl(QStringLiteral("https://%1.invalid/").arg(interfaceName.toLower()));
}

// A URL without a host, such as a default-constructed one, counts as a placeholder too.
bool SoapSettings::isPlaceholder(const QUrl& endpoint) {
    const QString host = endpoint.host();
    return host.isEmpty() || host == QLatin1String("invalid") || host.endsWith(QLatin1String(".invalid"));
}

// The lookup is by exact, case-sensitive section name. A miss returns fresh defaults and adds
// nothing to the map.
BindingSettings SoapSettings::binding(const QString& interfaceName) const {
    const auto it = bindings.find(interfaceName);
    if (it != bindings.end())
        return it->second;
    BindingSettings b;
    b.endpoint = placeholderEndpoint(interfaceName);
    return b;
}

SoapSettings SoapSettings::load(const QString& path) {
    SoapSettings s;
    if (path.isEmpty() || !QFileInfo::exists(path))
        return s;
    QSettings ini(path, QSettings::IniFormat);
    // Nothing is read from a file that failed to open or parse: the caller gets pure defaults plus
    // the error.
    if (ini.status() != QSettings::NoError) {
        s.error = QStringLiteral("O arquivo de configuração %1 não pôde ser lido (%2).")
                      .arg(path, ini.status() == QSettings::FormatError ? QStringLiteral("erro de formato")
                                                                        : QStringLiteral("erro de acesso"));
        return s;
    }
    QStringList problems;
    // Leaves the target untouched when the key is absent, blank or refused, so the default root
    // survives. The URL is parsed only as a check; the trimmed text itself is stored, without any
    // normalising by QUrl.
    const auto rootValue = [&](const char* key, QString& target) {
        const QString value = ini.value(QStringLiteral("soap/") + QLatin1String(key)).toString().trimmed();
        if (value.isEmpty())
            return;
        const QUrl url(value, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
            problems << QStringLiteral("[soap] %1=%2 não é um endereço").arg(QLatin1String(key), value);
        else
            target = value;
    };
    rootValue("service_root", s.roots.service);
    rootValue("data_contract_root", s.roots.dataContract);
    rootValue("schema_root", s.roots.schemas);
    rootValue("route_tracking_provider", s.roots.routeTracking);
    rootValue("payment_card_provider", s.roots.paymentCard);
    rootValue("meat_traceability_provider", s.roots.meatTraceability);
    const QString segment = ini.value(QStringLiteral("soap/shipper_rest_segment")).toString().trimmed();
    if (!segment.isEmpty()) {
        // Letters, digits and underscores, not starting with a digit: "rest_v1" passes, "rest-v1"
        // and "1rest" are reported.
        static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (identifier.match(segment).hasMatch())
            s.roots.shipperRestSegment = segment;
        else
            problems << QStringLiteral("[soap] shipper_rest_segment=%1 não é um identificador").arg(segment);
    }
    // Every other top-level section is taken as a binding, whether or not an interface of that
    // name exists.
    for (const QString& group : ini.childGroups()) {
        if (group == QLatin1String("soap") || group == QLatin1String("database"))
            continue;
        // Keys below are relative to this section until endGroup; leaving the loop body without
        // that call would nest the next section inside this one.
        ini.beginGroup(group);
        BindingSettings b;
        // Set first, so a missing or refused endpoint leaves the binding unconfigured instead of
        // half set.
        b.endpoint = placeholderEndpoint(group);
        const QString endpoint = ini.value(QStringLiteral("endpoint")).toString().trimmed();
        if (!endpoint.isEmpty()) {
            const QUrl url(endpoint, QUrl::StrictMode);
            if (url.isValid() &&
                (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
                !url.host().isEmpty() && url.userInfo().isEmpty())
                b.endpoint = url;
            else
                problems << QStringLiteral("[%1] endpoint=%2 não é um endereço http ou https sem usuário")
                                .arg(group,
                                     url.isValid() ? url.toDisplayString(QUrl::RemoveUserInfo) : endpoint);
        }
        const QVariant timeout = ini.value(QStringLiteral("timeout_seconds"));
        // An absent key keeps the default, but a key present with an empty value fails the number
        // conversion and is reported.
        if (timeout.isValid()) {
            bool ok = false;
            const double seconds = timeout.toString().trimmed().toDouble(&ok);
            // Fractions are accepted: 0.5 becomes 500 ms. The upper bound gives 3,600,000 ms, well
            // within an int.
            if (ok && seconds > 0 && seconds <= 3600)
                b.timeoutMs = static_cast<int>(seconds * 1000);
            else
                problems << QStringLiteral("[%1] timeout_seconds=%2 fora de 0 a 3600")
                                .arg(group, timeout.toString());
        }
        const QVariant maxAnswer = ini.value(QStringLiteral("max_answer_megabytes"));
        if (maxAnswer.isValid()) {
            bool ok = false;
            const double megabytes = maxAnswer.toString().trimmed().toDouble(&ok);
            // The product is taken in double and then cut to whole bytes: 0.5 gives 524,288 and
            // the upper bound 1,073,741,824.
            if (ok && megabytes > 0 && megabytes <= 1024)
                b.maxAnswerBytes = static_cast<qint64>(megabytes * 1024 * 1024);
            else
                problems << QStringLiteral("[%1] max_answer_megabytes=%2 fora de 0 a 1024")
                                .arg(group, maxAnswer.toString());
        }
        const QString plain =
            ini.value(QStringLiteral("plain_http_credentials")).toString().trimmed().toLower();
        // Only an explicit true or 1 turns this on. Unknown text is reported and leaves it off.
        if (plain == QLatin1String("true") || plain == QLatin1String("1"))
            b.plainHttpCredentials = true;
        else if (!plain.isEmpty() && plain != QLatin1String("false") && plain != QLatin1String("0"))
            problems
                << QStringLiteral("[%1] plain_http_credentials=%2 não é true nem false").arg(group, plain);
        ini.endGroup();
        // Stored even when some of its values were refused; the accepted ones stay beside the
        // defaults.
        s.bindings[group] = b;
    }
    if (!problems.isEmpty())
        s.error = QStringLiteral("O arquivo de configuração %1 tem valores inválidos: %2.")
                      .arg(path, problems.join(QStringLiteral("; ")));
    return s;
}

} // namespace soap
