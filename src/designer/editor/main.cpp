// plovane: the designer program. Started from the simulator's Plovane menu
// or on its own, it takes the designer's lock (a second designer never works
// on the same design tables), opens the lab database that the simulator's
// data source names and shows its main window. The lock is given back when
// the process ends (the lock's destructor).
#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <memory>

#include "designer/editor/designer_window.h"
#include "designer/editor/qt_designer_port.h"
#include "designer/files/design_files.h"
#include "designer/files/designer_dialogs.h"
#include "shared/db/datasource.h"
#include "shared/db/designer_lock.h"

namespace {

std::unique_ptr<tw::db::Db> open_lab_database(const std::filesystem::path& program_folder) {
    const auto path = tw::db::designer_database(tw::db::user_config_dir(), program_folder);
    auto db = std::make_unique<tw::db::Db>(path.string());
    if (!db->table_exists("devicenames") || !db->table_exists("device_models"))
        throw tw::db::Error("the file is not a lab database: " + path.string());
    return db;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("plovane");
    QApplication::setOrganizationName("tarnwick");
    const std::filesystem::path program_folder = QApplication::applicationDirPath().toStdString();

    tw::db::DesignerLock lock(program_folder);
    if (!lock.claim()) {
        if (!lock.refusal().empty())
            QMessageBox::critical(nullptr, tw::designer::kProgramTitle, QString::fromStdString(lock.refusal()));
        else
            QMessageBox::information(nullptr, tw::designer::kProgramTitle, "Already opened");
        return 1;
    }
    std::unique_ptr<tw::db::Db> db;
    try {
        db = open_lab_database(program_folder);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "plovane: cannot open the lab database: %s\n", e.what());
        QMessageBox::critical(nullptr, tw::designer::kProgramTitle,
                              QString("The lab database cannot be opened:\n%1").arg(QString::fromUtf8(e.what())));
        return 1;
    }

    tw::designer::QtDesignerPort port(*db);
    tw::designer::DesignerWindow window(*db, program_folder, port);
    tw::designer::DesignerDialogs dialogs(*db, port, &window);
    tw::designer::DesignFiles files(window, port);
    port.set_device_dialogs(&dialogs);
    window.set_device_dialogs(&dialogs);
    window.set_file_commands(&files);
    port.set_parent(&window);
    window.show();
    const int status = QApplication::exec();
    return status;
}
