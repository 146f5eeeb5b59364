#pragma once

#include <QString>

// A file that a writer produces under a name of its own and that then replaces its target in one step: every
// file the module writes (the statutory files, reports, listings and workbooks) is written this way, so that
// a failure never leaves a half-written file where the result belongs, and an older file is never deleted
// before the new one is whole.
//
// The target must be absent or a regular file: a symbolic link, a folder, a device or a pipe is refused
// before anything is written (ok() false, errorString() says why), so that a link planted at the chosen
// name never makes a run replace the file it points to. The temporary file lies beside the target (same
// folder, so the rename never crosses file systems) and is private to its owner while it is written.
// commit() gives it the permissions of a new file under the user's umask and renames it over the target
// path itself (replacing an existing file, or a link put there meanwhile, atomically; never writing
// through it). Destroyed without commit(), the temporary file goes and the target stays as it was.
class ArquivoSubstituto {
public:
    // Checks the target and reserves the temporary file; ok() tells whether that worked (errorString() why not).
    explicit ArquivoSubstituto(const QString& destino);
    ~ArquivoSubstituto();
    ArquivoSubstituto(const ArquivoSubstituto&) = delete;
    ArquivoSubstituto& operator=(const ArquivoSubstituto&) = delete;

    bool ok() const { return !m_temporario.isEmpty(); }
    // Where the writer writes (it may create the file again under this name).
    const QString& temporario() const { return m_temporario; }
    const QString& destino() const { return m_destino; }
    // Puts the written file in the target's place; false (and the target unchanged) when it cannot.
    bool commit();
    // Drops the temporary file at once (the destructor does the same); the target stays as it was.
    void abandon();
    QString errorString() const { return m_erro; }

    // Why a file may not be written at this path (a link, not a regular file, a NUL in the name), or an empty
    // text when it may.
    static QString motivoRecusa(const QString& destino);

private:
    QString m_destino;
    QString m_temporario;
    QString m_erro;
    bool m_committed = false;
};
