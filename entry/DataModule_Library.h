#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

namespace db {
class Database;
}
namespace ui {
class LanguageDispatcher;
}

// Texts of the grid suite's own menus and dialogs, in the language chosen from the translation file.
class GridLocalizer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Loads an INI file whose sections are languages, in file order, with one "name=text" line per text, and
    // selects the language with the given index (the last one when the file has fewer).
    bool loadFromFile(const QString& path, int languageIndex);
    bool active() const { return m_active; }
    const QString& languageName() const { return m_language; }
    // The text for a name, or the fallback when the file does not have it.
    QString text(const QString& name, const QString& fallback) const { return m_texts.value(name, fallback); }

private:
    bool m_active = false;
    QString m_language;
    QHash<QString, QString> m_texts;
};

// The data module: owns the module's one database "Data_Base", through which every query runs, and the grid
// localizer; the language dispatcher is the module application's.
class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject* owner);
    ~TDataModule_Library() override;

    db::Database* Database1;
    GridLocalizer* cxLocalizer;
    ui::LanguageDispatcher& siLangDispatcher_Main() const;

    // Runs after Database1 connected by itself (never after adopting the host's connection).
    void Database1AfterConnect();
    void DataModuleCreate();
    void SetEmpresa(double codigo_empresa);

    // The design-time parameters: the driver's usual ones plus the installation's connection settings.
    static QStringList designTimeParams();
};

// The session's connection parameters that the host left in KORVA.KORVA_SESSION, one "NAME=VALUE" line per
// row ending in CR LF; the rows read are deleted.
QString LeParametrosSessao();
