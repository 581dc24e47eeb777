// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/document/qt/recovery_hook.h"

#include "editor/document/qt/qsci_text_control.h"
#include "editor/document/recovery_writer.h"

#include <QEvent>

#include <Qsci/qsciscintillabase.h>

#include <algorithm>

namespace quillbox {

namespace {

int MillisecondsUntil(RecoverySchedule::Clock::time_point when) {
    const auto wait =
        std::chrono::ceil<std::chrono::milliseconds>(when - RecoverySchedule::Clock::now());
    return int(std::max<std::chrono::milliseconds::rep>(wait.count(), 0));
}

} // namespace

RecoveryHook::RecoveryHook(QsciTextControl& control, RecoveryWriter& writer,
                           std::function<std::string()> fileName,
                           std::function<LineEnds()> lineEnds, QObject* parent)
    : QObject(parent), control_(control), writer_(writer), fileName_(std::move(fileName)),
      lineEnds_(std::move(lineEnds)), slot_(writer.NewSlot()) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { CopyIfDue(); });
    // Scintilla tells of changed content once per paint, whatever made the change; the
    // modification events per edit are switched off for speed (QsciTextControl).
    connect(&control_, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
        if (updated & QsciScintillaBase::SC_UPDATE_CONTENT) Changed();
    });
    connect(&control_, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { Changed(); });
    connect(&control_, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this,
            [this] { OnSavePointReached(); });
    control_.installEventFilter(this);
}

RecoveryHook::~RecoveryHook() {
    writer_.Drop(slot_);
}

void RecoveryHook::Changed() {
    schedule_.Changed(RecoverySchedule::Clock::now());
    // A change only ever puts the copy off: a running timer stays (restarting it on every
    // key costs the typing), and arms itself again when it fires before the copy is due.
    if (!timer_.isActive()) Arm();
}

void RecoveryHook::Arm() {
    if (const auto due = schedule_.Due()) timer_.start(MillisecondsUntil(*due));
}

void RecoveryHook::OnSavePointReached() {
    // Saved, loaded, or undone to what was saved: no copy is needed unless the text is
    // still marked modified.
    if (control_.Modified()) {
        Changed();
        return;
    }
    schedule_.TakeWaiting();
    timer_.stop();
    writer_.Drop(slot_);
}

bool RecoveryHook::eventFilter(QObject* watched, QEvent* e) {
    if (watched == &control_ && e->type() == QEvent::FocusOut && schedule_.Due()) CopyNow();
    return QObject::eventFilter(watched, e);
}

void RecoveryHook::CopyIfDue() {
    if (schedule_.TakeDue(RecoverySchedule::Clock::now()))
        Copy();
    else
        Arm();
}

void RecoveryHook::CopyNow() {
    schedule_.TakeWaiting();
    timer_.stop();
    Copy();
}

void RecoveryHook::Copy() {
    if (control_.Modified())
        writer_.Keep(slot_, fileName_(), control_.GetTextBuffer(), lineEnds_());
    else
        writer_.Drop(slot_);
}

} // namespace quillbox
