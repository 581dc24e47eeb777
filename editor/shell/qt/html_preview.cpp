// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/shell/qt/html_preview.h"

#include "editor/core/qt/qt_text.h"
#include "editor/document/qt/display_encoding.h"
#include "editor/document/qt/qsci_text_control.h"
#include "editor/shell/page_preview.h"
#include "editor/shell/preview_texts.h"
#include "editor/shell/tool_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace quillbox {

PreviewBrowser::PreviewBrowser(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setOpenExternalLinks(false);
}

// What is not read is an empty style sheet or a blank image of one pixel, never nothing
// and never an empty image: Qt would then read the name itself, from the current folder,
// and wait on a pipe named so.
QVariant PreviewBrowser::loadResource(int type, const QUrl& name) {
    const bool sheet = type == QTextDocument::StyleSheetResource;
    const QVariant none = sheet ? QVariant(QString()) : QVariant(BlankImage());
    if (type != QTextDocument::ImageResource && !sheet) return none;
    const auto path = LocalResourcePath(name.toString(QUrl::FullyEncoded).toStdString(), folder_);
    if (!path) return none;
    const auto bytes = ReadPreviewResource(*path);
    if (!bytes) return none;
    if (sheet) return QString::fromUtf8(*bytes);
    QImage image;
    image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), int(bytes->size()));
    return image.isNull() ? none : image;
}

QImage PreviewBrowser::BlankImage() {
    QImage blank(1, 1, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    return blank;
}

HtmlPreviewWindow::HtmlPreviewWindow(QsciTextControl& control, PreviewSite site, QWidget* parent)
    : QWidget(parent, Qt::Window), control_(&control), site_(std::move(site)) {
    setObjectName(QStringLiteral("HtmlPreview"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The keyboard stays with the editor: the preview is looked at, not typed into.
    setAttribute(Qt::WA_ShowWithoutActivating);
    browser = new PreviewBrowser(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    resize(560, 640);
    connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        RunReported(site_.errors, [this, &link] { OpenLink(link); });
    });

    renderTimer_ = new QTimer(this);
    renderTimer_->setSingleShot(true);
    renderTimer_->setInterval(kRenderDelayMs);
    connect(renderTimer_, &QTimer::timeout, this,
            [this] { RunReported(site_.errors, [this] { Render(); }); });
    control.AddEditListener(this);
    connect(&control, &QsciScintilla::cursorPositionChanged, this,
            [this](int line, int) { OnCaretMoved(line); });

    Render();
    caretLine_ = control.LineFromChar(control.GetSelStart());
}

void HtmlPreviewWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    // The caret's line is found in the view the window first shows with.
    shown_ = true;
    ShowCaretLine(caretLine_);
}

HtmlPreviewWindow::~HtmlPreviewWindow() {
    // The editor's text control may have gone first, with the window that holds both.
    if (control_) control_->RemoveEditListener(this);
}

std::string HtmlPreviewWindow::Folder() const {
    return PreviewFolder(site_.fileName(), ToPath(QDir::currentPath()));
}

void HtmlPreviewWindow::Render() {
    renderTimer_->stop();
    if (!control_) return;
    ShowTitle();
    const MarkedPage page = MarkLines(control_->GetTextBuffer());
    browser->SetFolder(Folder());
    QScrollBar* vertical = browser->verticalScrollBar();
    QScrollBar* horizontal = browser->horizontalScrollBar();
    const int top = vertical->value(), left = horizontal->value();
    browser->setHtml(InDisplayEncoding(page.html, control_->Display()));
    // The whole page laid out, so that the scroll bars reach as far as before.
    browser->document()->documentLayout()->documentSize();
    vertical->setValue(top);
    horizontal->setValue(left);
    FindLineMarks();
    if (pendingCaretLine_) {
        const int line = *pendingCaretLine_;
        pendingCaretLine_.reset();
        ShowCaretLine(line);
    }
}

void HtmlPreviewWindow::ShowTitle() {
    setWindowTitle(CaptionText(preview_text::kPreviewCaption) +
                   QString::fromStdString(site_.caption()));
}

void HtmlPreviewWindow::ModifiedChanged(bool) {
    // A save may give the document another name, which it takes after this notice.
    QTimer::singleShot(0, this, [this] { ShowTitle(); });
}

bool HtmlPreviewWindow::RenderPending() const {
    return renderTimer_->isActive();
}

void HtmlPreviewWindow::FindLineMarks() {
    std::vector<std::pair<int, int>> marks; // line, position
    const QString prefix = QString::fromLatin1(kLineMarkPrefix.data(), kLineMarkPrefix.size());
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            if (!format.isAnchor()) continue;
            for (const QString& name : format.anchorNames()) {
                if (!name.startsWith(prefix)) continue;
                bool ok = false;
                const int line = name.mid(prefix.size()).toInt(&ok);
                if (ok) marks.emplace_back(line, fragment.fragment().position());
            }
        }
    std::sort(marks.begin(), marks.end());
    markedLines_.clear();
    markPositions_.clear();
    for (const auto& [line, position] : marks) {
        markedLines_.push_back(line);
        markPositions_.push_back(position);
    }
}

void HtmlPreviewWindow::TextEdited(const EditNotice&) {
    // Each edit puts the drawing off again: it waits for typing to pause.
    renderTimer_->start();
}

void HtmlPreviewWindow::OnCaretMoved(int line) {
    const bool far = MovedFar(caretLine_, line);
    caretLine_ = line;
    if (!far) return;
    // The page as drawn may not hold the edits yet: the line's place is found once it does.
    if (RenderPending())
        pendingCaretLine_ = line;
    else
        ShowCaretLine(line);
}

void HtmlPreviewWindow::ShowCaretLine(int line) {
    const auto marked = MarkedLineFor(markedLines_, line);
    if (!marked) return;
    const auto at = std::lower_bound(markedLines_.begin(), markedLines_.end(), *marked);
    QTextCursor cursor(browser->document());
    cursor.setPosition(markPositions_[std::size_t(at - markedLines_.begin())]);
    const QRect place = browser->cursorRect(cursor);
    const QRect view = browser->viewport()->rect();
    if (view.contains(place)) return;
    // The line a third of the way down the view.
    QScrollBar* vertical = browser->verticalScrollBar();
    vertical->setValue(vertical->value() + place.top() - view.height() / 3);
}

void HtmlPreviewWindow::OpenLink(const QUrl& link) {
    const std::string folder = Folder();
    const PreviewLink target =
        ClassifyLink(link.toString(QUrl::FullyEncoded).toStdString(), folder);
    switch (target.kind) {
    case LinkKind::InPage:
        if (!target.target.empty()) browser->scrollToAnchor(QString::fromStdString(target.target));
        return;
    case LinkKind::LocalPage:
        site_.openPage(target.target);
        return;
    case LinkKind::LocalOther:
    case LinkKind::Remote:
        if (!site_.starter.Start(OpenLinkStart(target, folder)).Started())
            site_.dialogs.ShowMessageBox(
                {std::string(preview_text::kCannotOpenLink) + target.target, MsgKind::Error, mbOK,
                 tool_text::kFailureCaption, true});
        return;
    }
}

} // namespace quillbox
