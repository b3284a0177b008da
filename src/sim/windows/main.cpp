// tarnwick: the simulator program. Registers the data source, opens the lab
// database in the program folder and shows the main window; when another
// simulator runs from the same folder, or the database cannot be opened, the
// person is told why and the program ends. A data source that cannot be
// written is told too, and the program goes on.
#include <QApplication>
#include <QMessageBox>

#include <cstdio>

#include "shared/db/datasource.h"
#include "sim/app/instance_lock.h"
#include "sim/app/sim.h"
#include "sim/app/startup.h"
#include "sim/windows/main_window.h"
#include "sim/windows/qt_ui_port.h"
#include "sim/windows/window_set.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("tarnwick");
    QApplication::setOrganizationName("tarnwick");
    const std::filesystem::path program_folder = QApplication::applicationDirPath().toStdString();

    const tw::sim::InstanceLock lock(program_folder);
    if (const std::string refusal = lock.refusal(); !refusal.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n", refusal.c_str());
        QMessageBox::critical(nullptr, "Kestrix",
                              QString::fromStdString(refusal) + "\nRemove it before starting the simulator.");
        return 1;
    }
    if (lock.busy()) {
        std::fprintf(stderr, "tarnwick: a simulator is already running from %s\n", program_folder.c_str());
        QMessageBox::critical(nullptr, "Kestrix",
                              "The simulator is already running from this program folder.\n"
                              "Use the window that is open, or close it before starting the simulator again.");
        return 1;
    }

    tw::sim::Started started;
    try {
        started = tw::sim::start_simulator(program_folder, tw::db::user_config_dir());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tarnwick: cannot open the lab database: %s\n", e.what());
        QMessageBox::critical(nullptr, "Kestrix",
                              QString("The lab database cannot be opened:\n%1").arg(QString::fromUtf8(e.what())));
        return 1;
    }

    if (!started.data_source_problem.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n", started.data_source_problem.c_str());
        QMessageBox::warning(nullptr, "Kestrix", QString::fromStdString(started.data_source_problem));
    }

    tw::ui::QtUiPort ui;
    tw::sim::Sim sim(*started.db, program_folder, ui);
    tw::ui::WindowSet windows(sim);
    tw::ui::MainWindow& window = windows.main_window();
    ui.set_owner([&windows] { return windows.working_window(); });
    window.show();
    return QApplication::exec();
}
