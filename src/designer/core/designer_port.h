// What the design asks of the person: the hostname box, message boxes,
// questions and the dialogs a canvas operation waits for. The designer's
// window answers with Qt dialogs; tests script the answers.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tw::designer {

// The program's title, the caption of message boxes that name none.
inline constexpr const char* kProgramTitle = "Plovane";

enum class Icon { None, Critical, Question, Information };

enum class Answer { Yes, No, Cancel };

// A device a dialog works on, fixed when the dialog opens.
struct DeviceRef {
    std::string hostname;
    std::string model;
};

// The modules chosen in the slot-selection dialog: each used entry is the
// slot's name, "/", a count, a blank and an interface type
// ("Network Module Slot 1/4 Serial"); the others are empty.
using SlotModules = std::array<std::string, 11>;

// The interface chosen for one end of a cable, and whether that end was
// made the DCE (the DTE otherwise).
struct InterfaceChoice {
    std::string interface;
    bool dce = false;
};

class DesignerPort {
public:
    virtual ~DesignerPort() = default;

    // The hostname box ("Enter The Hostname:", "Host Name") proposing a
    // name; the empty text when the person cancels.
    virtual std::string input_hostname(const std::string& proposed) = 0;

    // A message box with an OK button.
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;

    // A question with Yes and No; true for Yes.
    virtual bool confirm(const std::string& text, const std::string& title) = 0;

    // A question with Yes, No and Cancel.
    virtual Answer ask_yes_no_cancel(const std::string& text, const std::string& title) = 0;

    // A box with OK and Cancel; true for OK.
    virtual bool ok_or_cancel(const std::string& text, const std::string& title) = 0;

    // The slot-selection dialog of a modular model being placed.
    virtual SlotModules choose_slot_modules(const std::string& model) = 0;

    // The interface choice dialog for one end of a cable of this kind;
    // nothing when the person cancels.
    virtual std::optional<InterfaceChoice> choose_interface(const DeviceRef& device,
                                                            const std::vector<std::string>& free_interfaces,
                                                            const std::string& cable_kind) = 0;

    // The configuration dialog of a device just placed; returns when it
    // closes.
    virtual void configure_new_device(const DeviceRef& device) = 0;
};

}  // namespace tw::designer
