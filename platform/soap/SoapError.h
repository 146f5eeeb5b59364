#pragma once

#include <QString>

#include <stdexcept>

namespace soap {

// How a SOAP call ended when it gave no value. The text names binding, operation and cause; it never carries
// a request body or an argument (credentials travel as arguments).
class SoapError : public std::runtime_error {
public:
    enum class Cause {
        Registration,  // a binding unit failed to register when the module loaded
        Settings,      // the installation settings file is broken
        NotConfigured, // no endpoint configured for the binding
        Unsupported,   // a binding or style this run time cannot call
        Argument,      // unknown binding, operation or argument, or a value of the wrong type
        Refused,       // credentials would go in clear beyond loopback
        Connection,
        Tls,
        Timeout,
        HttpStatus,
        Fault,
        Malformed, // the answer is not a SOAP envelope the operation can be read from
    };

    SoapError(const QString& binding, const QString& operation, Cause cause, const QString& detail,
              int httpStatus = 0, const QString& faultCode = {}, const QString& faultText = {});

    QString binding;
    QString operation;
    Cause cause;
    QString detail;
    int httpStatus;
    QString faultCode;
    QString faultText;
};

} // namespace soap
