/*
 * Turns the bracketed key and value notation into its values and back again. Each entry leaves a
 * one-letter tag in order_, which records both that a key was present and where it stood, so a
 * present but empty value differs from a missing one. toText() walks those tags to rebuild the
 * text in the same order.
 */
#include "platform/soap/AttributeText.h"

#include <QStringList>

#include <stdexcept>

namespace soap {

namespace {
[[noreturn]] void malformed(const QString& text, const char* why) {
    throw std::invalid_argument(
        QStringLiteral("malformed attribute text %1: %2").arg(text, QLatin1String(why)).toStdString());
}
} // namespace

AttributeText AttributeText::parse(const QString& text) {
    AttributeText a;
    if (text.isEmpty())
        return a;
    if (!text.startsWith(QLatin1Char('[')) || !text.endsWith(QLatin1Char(']')) || text.size() < 2)
        malformed(text, "not in square brackets");
    // In [ReturnName="a", Namespace="b"] the first '=' is at 10 of the body and the value closes
    // at 13, so pos becomes 14, and 16 after the separator; order_ ends as "RN".
    const QString body = text.mid(1, text.size() - 2);
    qsizetype pos = 0;
    while (true) {
        const qsizetype eq = body.indexOf(QLatin1Char('='), pos);
        if (eq < 0)
            malformed(text, "entry without '='");
        const QString key = body.mid(pos, eq - pos);
        if (eq + 1 >= body.size() || body.at(eq + 1) != QLatin1Char('"'))
            malformed(text, "value not in double quotes");
        // The value runs to the next double quote, with no escape for one inside it; commas and
        // '=' within the quotes are kept.
        const qsizetype close = body.indexOf(QLatin1Char('"'), eq + 2);
        if (close < 0)
            malformed(text, "unterminated value");
        const QString value = body.mid(eq + 2, close - eq - 2);
        QChar tag;
        if (key == QLatin1String("ReturnName")) {
            tag = QLatin1Char('R');
            a.returnName_ = value;
        } else if (key == QLatin1String("Namespace")) {
            tag = QLatin1Char('N');
            a.namespace_ = value;
        } else if (key == QLatin1String("ArrayItemName")) {
            tag = QLatin1Char('A');
            a.arrayItemName_ = value;
        } else {
            malformed(text, "unknown key");
        }
        if (a.order_.contains(tag))
            malformed(text, "repeated key");
        a.order_.append(tag);
        pos = close + 1;
        if (pos == body.size())
            break;
        if (body.mid(pos, 2) != QLatin1String(", "))
            malformed(text, "entries not separated by a comma and a blank");
        // After a trailing separator the next round finds no '=' and throws.
        pos += 2;
    }
    return a;
}

AttributeText AttributeText::returnName(const QString& name) {
    AttributeText a;
    a.returnName_ = name;
    a.order_ = QStringLiteral("R");
    return a;
}

AttributeText AttributeText::withNamespace(const QString& ns) const {
    AttributeText a = *this;
    a.namespace_ = ns;
    // A namespace already present keeps its place; a new one goes last.
    if (!a.order_.contains(QLatin1Char('N')))
        a.order_.append(QLatin1Char('N'));
    return a;
}

QString AttributeText::toText() const {
    // No tags give the empty string rather than "[]", which parse() would refuse.
    if (order_.isEmpty())
        return {};
    QStringList entries;
    for (QChar tag : order_) {
        if (tag == QLatin1Char('R'))
            entries << QStringLiteral("ReturnName=\"%1\"").arg(returnName_);
        else if (tag == QLatin1Char('N'))
            entries << QStringLiteral("Namespace=\"%1\"").arg(namespace_);
        else
            entries << QStringLiteral("ArrayItemName=\"%1\"").arg(arrayItemName_);
    }
    return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}

} // namespace soap
