// SPDX-License-Identifier: GPL-3.0-or-later
// The live HTML preview of one editor window: its document drawn by Qt's rich-text engine,
// drawn again once typing has paused, at the scroll place it had; when the caret moves far,
// the place of its line comes into view. Images and style sheets come only from local
// files, read from the page's folder; a link opens through the program starter (a local
// page in an editor window, a place in the page in the preview itself).
#pragma once

#include "editor/core/dialog_service.h"
#include "editor/core/error_reporter.h"
#include "editor/core/program_starter.h"
#include "editor/core/text_control.h"

#include <QImage>
#include <QPointer>
#include <QTextBrowser>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTimer;
class QUrl;

namespace quillbox {

class QsciTextControl;

// A text browser that reads what a page names from local files only, relative to the
// folder it is given; anything remote, or unreadable, is nothing at once.
class PreviewBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit PreviewBrowser(QWidget* parent = nullptr);
    void SetFolder(std::string folder) { folder_ = std::move(folder); }
    QVariant loadResource(int type, const QUrl& name) override;
    // What stands for an image that is not read: one transparent pixel.
    static QImage BlankImage();

private:
    std::string folder_;
};

// What the preview works with besides its editor's text control.
struct PreviewSite {
    std::function<std::string()> fileName; // the document's file; empty while untitled
    std::function<std::string()> caption;  // the editor's caption, for the title
    ProgramStarter& starter;
    std::function<void(const std::string&)> openPage; // a local page, in an editor window
    DialogService& dialogs;
    ErrorReporter& errors;
};

class HtmlPreviewWindow : public QWidget, private EditListener {
    Q_OBJECT
public:
    // How long after the last edit the page is drawn again.
    static constexpr int kRenderDelayMs = 300;

    HtmlPreviewWindow(QsciTextControl& control, PreviewSite site, QWidget* parent);
    ~HtmlPreviewWindow() override;

    PreviewBrowser* browser = nullptr;

    // Draws the document now, keeping the scroll place.
    void Render();
    // Whether an edit waits for its drawing.
    bool RenderPending() const;
    // A link of the page, clicked.
    void OpenLink(const QUrl& link);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void TextEdited(const EditNotice& edit) override;
    void ModifiedChanged(bool modified) override;
    void ShowTitle();
    void OnCaretMoved(int line);
    // Scrolls the place of the caret's line into view when it is out of it.
    void ShowCaretLine(int line);
    // Where each marked line begins in the drawn page.
    void FindLineMarks();
    std::string Folder() const;

    QPointer<QsciTextControl> control_;
    PreviewSite site_;
    QTimer* renderTimer_ = nullptr;
    std::vector<int> markedLines_;   // ascending
    std::vector<int> markPositions_; // of each marked line in the drawn page
    int caretLine_ = -1;
    std::optional<int> pendingCaretLine_; // shown once the waiting drawing is done
    bool shown_ = false;
};

} // namespace quillbox
