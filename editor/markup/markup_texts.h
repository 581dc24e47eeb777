// Captions and prompts of the boilerplates, each written once.
#pragma once

namespace quillbox::markup_text {

inline constexpr const char* kBoilerplateCaption = "Boilerplate";
inline constexpr const char* kBoilerplateListCaption = "Boilerplates List";
inline constexpr const char* kBoilerplateListOk = "&OK";
inline constexpr const char* kBoilerplatePanel = "BP";
inline constexpr const char* kBoilerplatePanelHint = "Boilerplates";

} // namespace quillbox::markup_text
