// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps an editor window's unsaved text in the rescue store while it is modified: the text
// control's changes feed a RecoverySchedule, a timer takes the copy when it is due, and so
// does the loss of the focus; the copy goes when the text is saved (or undone to what was
// saved) and when the window goes. The snapshot is taken here, on the editor's thread; the
// RecoveryWriter writes it on its own.
#pragma once

#include "editor/document/line_ends.h"
#include "editor/document/recovery_schedule.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <string>

namespace quillbox {

class QsciTextControl;
class RecoveryWriter;

class RecoveryHook : public QObject {
    Q_OBJECT
public:
    // fileName and lineEnds give the document's file name and line ends when a copy is
    // taken. writer outlives the hook.
    RecoveryHook(QsciTextControl& control, RecoveryWriter& writer,
                 std::function<std::string()> fileName, std::function<LineEnds()> lineEnds,
                 QObject* parent = nullptr);
    ~RecoveryHook() override;

    // The text changed.
    void Changed();
    // Takes the copy at once: a text marked modified without an edit (one offered back
    // from a stopped run), which nothing else would copy until it is edited.
    void CopyNow();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Arm(); // the timer, for when the waiting change is due
    void OnSavePointReached();
    void CopyIfDue();
    void Copy();

    QsciTextControl& control_;
    RecoveryWriter& writer_;
    std::function<std::string()> fileName_;
    std::function<LineEnds()> lineEnds_;
    int slot_;
    RecoverySchedule schedule_;
    QTimer timer_;
};

} // namespace quillbox
