// SPDX-License-Identifier: GPL-3.0-or-later
// What a markup command works on: the active editor's text control and key chain, the
// dialogs, the input queue, and the settings and session it may read or change. The caller
// owns them all.
#pragma once

namespace quillbox {

struct Session;
struct Settings;
class DialogService;
class InputQueue;
class KeyChain;
class TextControl;

struct MarkupContext {
    TextControl& control;
    KeyChain& keys;
    DialogService& dialogs;
    InputQueue& input;
    Settings& settings;
    Session& session;
};

} // namespace quillbox
