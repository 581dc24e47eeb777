// Captions and prompts of the boilerplates, each written once.
#pragma once

namespace quillbox::markup_text {

inline constexpr const char* kBoilerplateCaption = "Boilerplate";
inline constexpr const char* kBoilerplateListCaption = "Boilerplates List";
inline constexpr const char* kBoilerplateListOk = "&OK";

} // namespace quillbox::markup_text
