// The eight boilerplate texts: typed with Ctrl+1..8, changed through a one-line prompt,
// listed by the Boilerplates List.
#pragma once

#include <string>

namespace quillbox {

struct AppState;
class DialogService;
class InputQueue;
class TextControl;

inline constexpr int kBoilerplateCount = 8;
// The list shows this many characters of a text, then "...".
inline constexpr std::size_t kBoilerplateListWidth = 30;

// Types boilerplate n (1..8) through the typing engine, as one undo step.
void TypeBoilerplate(TextControl& memo, const AppState& state, int n);

// Asks for boilerplate n's new text, preset to the current one; OK stores the answer
// (empty undefines it), Cancel changes nothing.
void EditBoilerplate(AppState& state, DialogService& dialogs, int n);

// The prompt text for boilerplate n: "Use: Ctrl+n types | Ctrl+Shift+n changes."
std::string BoilerplatePrompt(int n);

// Label n of the Boilerplates List: "CTRL+n: " and the text, cut to 30 and "...".
std::string BoilerplateLabel(const AppState& state, int n);

// The choice a click on a label makes: the code of the caption's sixth character (the
// digit), or -1 when the caption is too short.
int BoilerplateChoiceOf(const std::string& label);

// After the list closed: when a boilerplate was picked, queues Ctrl+Shift+digit, which
// the key commands turn into its change prompt; the choice is then cleared.
void QueueBoilerplateChoice(AppState& state, InputQueue& input);

} // namespace quillbox
