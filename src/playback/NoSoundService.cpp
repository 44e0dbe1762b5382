/*
 * A press only emits why nothing sounds, read from SoundMissingText's bytes as UTF-8.
 */
#include "playback/NoSoundService.h"

void TNoSoundService::Press(TSoundSource, int, int) {
    emit StatusChanged(Missing());
}

QString TNoSoundService::Missing() const {
    return QString::fromUtf8(SoundMissingText.data(),
                             static_cast<qsizetype>(SoundMissingText.size()));
}
