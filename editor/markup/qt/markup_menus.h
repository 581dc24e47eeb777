// SPDX-License-Identifier: GPL-3.0-or-later
// The markup menus of one editor window: HT&ML, Txt &Keys and &RTF after its Edit menu,
// and the Edit menu's pair and tag items after "&Delete Line". &RTF ends with the
// help-source check, whose window belongs to the editor window. The frame installs them in
// every editor window it makes; each item runs its command on that window's text control.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <vector>

#include "editor/markup/rtf_commands.h"

class QAction;
class QMenu;

namespace quillbox {

struct Session;
struct Settings;
class DialogService;
class EditorWindow;
class ErrorReporter;
class InputQueue;
struct MarkupItem;
class HelpSourceWindow;

// What the markup commands of every window share; the frame owns it all.
struct MarkupServices {
    Settings& settings;
    Session& session;
    DialogService& dialogs;
    InputQueue& input;
    ErrorReporter& errors;
};

class MarkupMenus : public QObject, private ModeToggles {
    Q_OBJECT
public:
    // Builds the menus into editor, which owns them and this object from then on.
    MarkupMenus(EditorWindow& editor, const MarkupServices& services);

    QMenu* htmlMenu = nullptr;
    QMenu* symbolsMenu = nullptr;
    QMenu* rtfMenu = nullptr;
    QAction* rtfSetupAction = nullptr; // checked while the RTF set-up is on
    QAction* checkHelpSourceAction = nullptr;

    // Checks the text as an RTF help source in the window's own check window.
    void CheckHelpSource();
    HelpSourceWindow* HelpSourceCheckWindow() const;

private:
    void ToggleDirtySpaces() override;
    void ToggleWordWrap() override;

    QList<QAction*> AddItems(QMenu* menu, const std::vector<MarkupItem>& items);

    EditorWindow& editor_;
    MarkupServices services_;
    QPointer<HelpSourceWindow> helpSourceWindow_;
};

} // namespace quillbox
