#pragma once

#include "sound/StepSound.h"

#include <QObject>
#include <QString>

// Who plays: each has a channel of its own, with its own wave and levels.
enum class TSoundSource { Step, Keyboard, Preview };

// The sound of the application: the windows ask it to play a step's wave and it answers
// at once; loading a bank and selecting a wave happen elsewhere. One for the
// application, shared by every window.
class TSoundService : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // What `source` plays from now on, its wave selected ahead of the next press once
    // the sound has been started by a first press.
    virtual void Prepare(TSoundSource source, const TPlayableStep& step) = 0;
    // Whether a first press started the sound: before it, nothing need be prepared
    // ahead, as every press is prepared itself.
    virtual bool Started() const = 0;
    // `key` (60 is the step's own key) pressed: it sounds the wave at that key plus the
    // step's transpose, until released. A step that cannot be played tells why.
    virtual void Press(TSoundSource source, int key, int velocity) = 0;
    virtual void Release(TSoundSource source, int key) = 0;
    // Every key of `source` let go.
    virtual void ReleaseAll(TSoundSource source) = 0;
    // The output in use ("PulseAudio"), or why there is none; empty until the first press.
    virtual QString OutputText() const = 0;
    // Why nothing can sound at all, whatever is pressed; empty where sound is built. The
    // Play controls and the Keyboard are then disabled with it as their tip.
    virtual QString Missing() const { return {}; }

  signals:
    // What the status bar tells of the sound: the output at the first press, why a
    // press could not sound.
    void StatusChanged(const QString& text);
};

// The shortest sound of the Play control and of Space: a click is heard whole.
inline constexpr int ShortestStepSoundMs = 1000;
// How long a preview of the sample chooser sounds.
inline constexpr int PreviewSoundMs = 600;
