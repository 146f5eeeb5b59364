#include "entry/ModuleMain.h"

#include "assessment/U_ApuracaoIcmsIPI.h"
#include "entry/DataModule_Library.h"
#include "entry/InstallationSettings.h"
#include "entry/RegistroGeradores.h"
#include "routines/GeradorArquivo.h"
#include "routines/Rotinas.h"
#include "routines/UDeDadosParaJSON.h"
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/U_Erro.h"
#include "platform/db/Database.h"
#include "platform/db/FormatSettings.h"
#include "platform/ui/GridView.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Language.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/ModuleApplication.h"
#include "platform/ui/ScreenRef.h"
#include "soap/BindingUnits.h"

#include <QApplication>
#include <QDialog>
#include <QRegularExpression>
#include <cstdlib>
#include <memory>

// The shared lookup dialogs' references are declared by their units but live here, before the start-up
// below sets them (the order of static initialisation across files is not to be relied on).
ui::ScreenRef<TF_PesquisaGlobal> F_PesquisaGlobal;
ui::ScreenRef<TF_PesquisaGlobal2> F_PesquisaGlobal2;
ui::ScreenRef<TF_PesquisaGlobal5> F_PesquisaGlobal5;
ui::ScreenRef<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
ui::ScreenRef<TF_Erro> F_Erro;
ui::ScreenRef<TDataModule_Library> DataModule_Library;

namespace entry {

namespace {
std::unique_ptr<ui::ModuleApplication> application;
} // namespace

std::function<QDateTime()>& relogioLocal() {
    static std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    return clock;
}

std::function<QDialog*(QWidget*)>& criaListaPeriodos() {
    static std::function<QDialog*(QWidget*)> factory = [](QWidget* owner) -> QDialog* {
        return new TF_ApuracaoIcmsIPI(owner);
    };
    return factory;
}

bool loaded() {
    return application != nullptr;
}

void load() {
    // The SOAP bindings register first, once per load, with or without a user interface.
    soap::registerBindingUnits(InstallationSettings::path());
    if (application || !QApplication::instance())
        return;
    criaListasDeDadosParaJSON();
    application = std::make_unique<ui::ModuleApplication>();
    QWidget* owner = application->owner();
    // The shared objects, in this order.
    F_PesquisaGlobal.set(new TF_PesquisaGlobal(owner));
    F_PesquisaGlobal2.set(new TF_PesquisaGlobal2(owner));
    F_PesquisaGlobal5.set(new TF_PesquisaGlobal5(owner));
    F_PesquisaGlobal5Report.set(new TF_PesquisaGlobal5Report(owner));
    F_Erro.set(new TF_Erro(owner));
    DataModule_Library.set(new TDataModule_Library(owner));
    // The grids' own texts come from the data module's localizer while it holds a translation file.
    ui::setGridTextProvider([](const QString& name, const QString& fallback) {
        const GridLocalizer* localizer = DataModule_Library ? DataModule_Library->cxLocalizer : nullptr;
        return localizer && localizer->active() ? localizer->text(name, fallback) : fallback;
    });
    db::formatSettings().shortDateFormat = QStringLiteral("dd/MM/yyyy");
    geracao::registroGeradores().limpa();
    registraGeradoresArquivo(geracao::registroGeradores());
}

void unload() {
    if (application && !QApplication::instance()) {
        // The host's QApplication is already gone (process exit): its widgets cannot be deleted any more.
        (void)application.release();
    }
    application.reset();
    // The generators' code goes with the library.
    geracao::registroGeradores().limpa();
    liberaListasDeDadosParaJSON();
}

// The teardown deletes screens whose destructors reach globals of the module's other files. Those are built
// after the start-up and so would be destroyed before it: registered once every global of the module is
// built (at the first call of an entry point), the teardown runs before any of them goes, whether the
// library is unloaded or the process exits.
static void registerTeardown() {
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    std::atexit([] { unload(); });
}

static void ensureLoaded() {
    registerTeardown();
    load();
    if (!application)
        throw std::logic_error("The module needs the host's QApplication");
}

void DBSync(PGconn* handle) {
    ensureLoaded();
    application->owner()->winId();
    application->setExceptionHandler([](const std::exception& e) {
        if (!F_Erro)
            throw std::runtime_error(e.what());
        F_Erro->Translate(nullptr, e);
    });
    if (!DataModule_Library)
        throw std::logic_error("The module's data module was released (LibExit)");
    db::Database& database = *DataModule_Library->Database1;
    database.closeDatasets();
    database.close();
    database.adoptHandle(handle);
    const QString lines = LeParametrosSessao();
    database.dropHandle();
    database.setParams(lines.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts));
    database.adoptHandle(handle);
    bool ok = false;
    int language = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    if (!ok)
        language = 1;
    application->languageDispatcher().setLanguage(language);
}

bool RelogiosMuitoDiferentes(const QDateTime& servidor, const QDateTime& local) {
    constexpr qint64 tresHoras = 3 * 60 * 60 * 1000;
    const qint64 diferenca = servidor.msecsTo(local);
    return diferenca > tresHoras || diferenca < -tresHoras;
}

void Ex_F_ApuracaoIcmsIPI(bool modal) {
    ensureLoaded();
    ui::runGuarded([modal] {
        std::unique_ptr<QDialog> lista;
        if (criaListaPeriodos())
            lista.reset(criaListaPeriodos()(application->owner()));
        const QDateTime servidor = BuscaDataServidor();
        const QDateTime local = relogioLocal()();
        if (!modal) {
            if (lista)
                lista.release()->show();
            return;
        }
        if (RelogiosMuitoDiferentes(servidor, local))
            ui::messageBox(ui::MessageKind::Warning,
                           QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
        else if (lista)
            ui::showModal(lista.get());
    });
}

void LibExit() {
    // The multi-select lookup dialog stays with the application object until the module is unloaded.
    F_PesquisaGlobal.destroy();
    F_PesquisaGlobal2.destroy();
    F_PesquisaGlobal5.destroy();
    F_Erro.destroy();
    DataModule_Library.destroy();
}

} // namespace entry

namespace {
// Loading the library runs the start-up block and unloading it tears the module down. Declared after the
// module-wide references of this file, so they exist before the start-up sets them and outlive the teardown;
// everything else the start-up touches is constant-initialized or created on first use.
struct LibraryLifetime {
    LibraryLifetime() { entry::load(); }
    ~LibraryLifetime() { entry::unload(); }
} libraryLifetime;
} // namespace
