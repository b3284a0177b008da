/*
 * Copies the simulator's in-memory state, runs body inside a database transaction, and either
 * commits or puts the copies back and shows the exception's message. Body can therefore report
 * failure simply by throwing.
 */
#include "sim/labfiles/lab_operation.h"

#include <exception>

namespace tw::sim::labfiles {

bool run_lab_operation(Sim& sim, const std::string& title, const std::string& failure_text,
                       const std::function<void()>& body) {
    const TableSet tables = sim.tables;
    const InterpreterState interp = sim.interp;
    const WindowState window = sim.window;
    const LabState lab = sim.lab;
    const ProtocolState protocols = sim.protocols;
    const std::string prompt_text = sim.console.cur_prompt_text;
    std::string reason;
    try {
        // The transaction's scope is the try block: when body or commit throws, it is destroyed
        // before the handler runs, so the restoring below follows the rollback.
        db::Transaction tx(sim.db);
        body();
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        reason = e.what();
    }
    // Statements prepared against tables the rollback restored must not be
    // reused.
    sim.db.clear_cache();
    sim.tables = tables;
    sim.interp = interp;
    sim.window = window;
    sim.lab = lab;
    sim.protocols = protocols;
    sim.console.cur_prompt_text = prompt_text;
    sim.ui.message(failure_text + "\n\n" + reason, title);
    return false;
}

}  // namespace tw::sim::labfiles
