/*
 * Describes the game's sound effects as code: small functions return synthesiser patches, lists of
 * voices that differ in waveform, pitch path, envelope and loudness. MakeSoundTable ties eleven of
 * them to members of AudioCtrl and lines up seven merge patches by number. GameSounds builds that
 * table on its first call and hands out the same one afterwards. AllSounds walks AudioCtrl's own
 * slot list, asks PatchOf for the patch and pairs it with a clip name, so a slot added there needs
 * an entry in singles too.
 */
#include "scenes/SoundTable.h"

#include <algorithm>
#include <cmath>

#include "platform/Assert.h"

namespace hexfuse {

namespace {

using engine::SynthPatch;
using engine::SynthVoice;
using engine::Waveform;

// Equal temperament around A4, note 69, at 440 Hz: twelve steps double the frequency. Note(81) is
// 440 * 2^(12/12) = 880 Hz and Note(kC5) is 440 * 2^(3/12), about 523 Hz; a note under 69 gives a
// negative exponent.
float Note(int midi) {
    return 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
}

// Note numbers of the tunes below (C5 = 72).
constexpr int kA3 = 57, kG4 = 67, kA4 = 69, kC5 = 72, kD5 = 74, kE5 = 76, kG5 = 79, kB5 = 83, kC6 = 84,
              kG6 = 91, kC7 = 96;

// The body glides down while the quieter triangle stays at 1800 Hz, since an equal start and end
// hold the pitch. In these patches the named fields have to follow SynthVoice's declaration order,
// and one left out takes that struct's default.
SynthPatch Button() {
    return {{
        {.startHz = 900,
         .endHz = 600,
         .glideSeconds = 0.04f,
         .attack = 0.002f,
         .decay = 0.07f,
         .volume = 0.3f},
        {.waveform = Waveform::Triangle,
         .startHz = 1800,
         .endHz = 1800,
         .attack = 0.002f,
         .decay = 0.03f,
         .volume = 0.06f},
    }};
}

// The steps are semitones over the start note: B5 (83) plus 5 is E6 (88). The second voice doubles
// the frequency and so runs an octave higher; it needs the same steps and stepSeconds to change
// note together with the first.
SynthPatch RewardCoin() {
    // The classic two-note coin, softened: a triangle instead of a square.
    return {{
        {.waveform = Waveform::Triangle,
         .startHz = Note(kB5),
         .endHz = Note(kB5),
         .pitchSteps = {0, 5},
         .stepSeconds = 0.06f,
         .attack = 0.002f,
         .decay = 0.22f,
         .volume = 0.26f},
        {.startHz = Note(kB5) * 2,
         .endHz = Note(kB5) * 2,
         .pitchSteps = {0, 5},
         .stepSeconds = 0.06f,
         .attack = 0.002f,
         .decay = 0.12f,
         .volume = 0.05f},
    }};
}

// Both layers open upwards: the tone climbs an octave while the noise's cutoff rises from 1500 to
// 5000 Hz. Attack and decay add up to 0.16 and 0.14 seconds, so they end almost together.
SynthPatch BlockAppear() {
    return {{
        {.startHz = 330,
         .endHz = 660,
         .glideSeconds = 0.1f,
         .attack = 0.02f,
         .decay = 0.14f,
         .volume = 0.24f},
        {.waveform = Waveform::Noise,
         .attack = 0.04f,
         .decay = 0.1f,
         .volume = 0.3f,
         .lowPassHz = 1500,
         .lowPassEndHz = 5000},
    }};
}

SynthPatch BlockRotate() {
    return {{
        {.waveform = Waveform::Triangle,
         .startHz = 520,
         .endHz = 780,
         .glideSeconds = 0.06f,
         .attack = 0.004f,
         .decay = 0.07f,
         .volume = 0.2f},
        {.waveform = Waveform::Noise, .attack = 0.01f, .decay = 0.05f, .volume = 0.15f, .lowPassHz = 4000},
    }};
}

SynthPatch BlockDragAndBack() {
    return {{
        {.startHz = 440,
         .endHz = 560,
         .glideSeconds = 0.05f,
         .attack = 0.004f,
         .decay = 0.09f,
         .volume = 0.28f},
    }};
}

SynthPatch BlockPlace() {
    // A soft wooden knock: a falling low sine for the weight, a short higher tone and a puff for the contact.
    return {{
        {.startHz = 200,
         .endHz = 120,
         .glideSeconds = 0.08f,
         .attack = 0.002f,
         .decay = 0.12f,
         .volume = 0.45f},
        {.waveform = Waveform::Triangle,
         .startHz = 700,
         .endHz = 520,
         .attack = 0.002f,
         .decay = 0.05f,
         .volume = 0.1f},
        {.waveform = Waveform::Noise, .attack = 0.002f, .decay = 0.04f, .volume = 0.3f, .lowPassHz = 1500},
    }};
}

// A merge into an ordinary number: a plucked tone that settles onto its note, with an octave chime.
SynthPatch Merge(int note) {
    // The start is 4 percent flat, about 0.7 of a semitone, and scales with hz, so the bend sounds
    // equally wide on any note. For A4 it runs from 422.4 to 440 Hz in 0.025 seconds; the chime at
    // 880 Hz waits 0.045, until the pitch has settled.
    const float hz = Note(note);
    return {{
        {.waveform = Waveform::Triangle,
         .startHz = hz * 0.96f,
         .endHz = hz,
         .glideSeconds = 0.025f,
         .attack = 0.004f,
         .decay = 0.22f,
         .volume = 0.34f},
        {.startHz = hz * 2,
         .endHz = hz * 2,
         .delay = 0.045f,
         .attack = 0.004f,
         .decay = 0.14f,
         .volume = 0.12f},
    }};
}

// The merge into the top number: its bright note rings over a quick major arpeggio and a sparkle.
SynthPatch MergeTop() {
    // C6 (84) lies above G5 (79), the highest note given to Merge, so the row keeps climbing. The
    // arpeggio from C5 reaches this same C6 after 3 * 0.05 = 0.15 seconds, and the sparkle steps
    // from G6 to C7 (91 + 5 = 96).
    const float top = Note(kC6);
    return {{
        {.waveform = Waveform::Triangle,
         .startHz = top,
         .endHz = top,
         .attack = 0.006f,
         .decay = 0.4f,
         .volume = 0.24f},
        {.waveform = Waveform::Triangle,
         .startHz = Note(kC5),
         .endHz = Note(kC5),
         .pitchSteps = {0, 4, 7, 12},
         .stepSeconds = 0.05f,
         .attack = 0.004f,
         .decay = 0.26f,
         .volume = 0.2f},
        {.startHz = Note(kG6),
         .endHz = Note(kG6),
         .pitchSteps = {0, 5},
         .stepSeconds = 0.07f,
         .delay = 0.12f,
         .attack = 0.004f,
         .decay = 0.22f,
         .volume = 0.07f},
    }};
}

// The triangle decays in 0.12 seconds against 0.5 for the sine, so it only adds the strike at the
// front.
SynthPatch Explode() {
    // A soft boom: a deep falling sine under a low-passed rumble whose cutoff sinks as it fades.
    return {{
        {.startHz = 120, .endHz = 40, .attack = 0.004f, .decay = 0.5f, .volume = 0.42f},
        {.waveform = Waveform::Noise,
         .attack = 0.003f,
         .decay = 0.4f,
         .volume = 0.8f,
         .lowPassHz = 1600,
         .lowPassEndHz = 150},
        {.waveform = Waveform::Triangle,
         .startHz = 220,
         .endHz = 60,
         .attack = 0.002f,
         .decay = 0.12f,
         .volume = 0.15f},
    }};
}

SynthPatch CellRemove() {
    // A poof: a puff of noise closing down, with a falling sine.
    return {{
        {.waveform = Waveform::Noise,
         .attack = 0.004f,
         .decay = 0.2f,
         .volume = 0.7f,
         .lowPassHz = 4000,
         .lowPassEndHz = 600},
        {.startHz = 700,
         .endHz = 220,
         .glideSeconds = 0.15f,
         .attack = 0.003f,
         .decay = 0.16f,
         .volume = 0.22f},
    }};
}

SynthPatch Gameover() {
    // A gentle falling phrase, E5 C5 A4, the last note sagging a little over a warm low A.
    return {{
        {.waveform = Waveform::Triangle,
         .startHz = Note(kE5),
         .endHz = Note(kE5),
         .attack = 0.01f,
         .decay = 0.3f,
         .volume = 0.24f},
        {.waveform = Waveform::Triangle,
         .startHz = Note(kC5),
         .endHz = Note(kC5),
         .delay = 0.2f,
         .attack = 0.01f,
         .decay = 0.3f,
         .volume = 0.24f},
        {.waveform = Waveform::Triangle,
         .startHz = Note(kA4),
         .endHz = Note(kA4) * 0.97f,
         .delay = 0.4f,
         .attack = 0.01f,
         .decay = 0.6f,
         .volume = 0.26f},
        {.startHz = Note(kA3),
         .endHz = Note(kA3),
         .delay = 0.4f,
         .attack = 0.02f,
         .decay = 0.58f,
         .volume = 0.14f},
    }};
}

SynthPatch CountScore() {
    return {{
        {.startHz = 1800, .endHz = 1800, .attack = 0.001f, .decay = 0.03f, .volume = 0.16f},
        {.waveform = Waveform::Triangle,
         .startHz = 3600,
         .endHz = 3600,
         .attack = 0.001f,
         .decay = 0.015f,
         .volume = 0.04f},
    }};
}

// The starts are an even 0.09 seconds apart: 0, 0.09, 0.18, then the chord at 0.27. A new tempo
// has to change the delays of the climb, the chord helper and the sparkle together.
SynthPatch BestScore() {
    // A little fanfare: C5 E5 G5 climbing into a held C major chord topped by a sparkle.
    const auto climb = [](int note, float delay) {
        return SynthVoice{.waveform = Waveform::Triangle,
                          .startHz = Note(note),
                          .endHz = Note(note),
                          .delay = delay,
                          .attack = 0.004f,
                          .decay = 0.16f,
                          .volume = 0.2f};
    };
    const auto chord = [](Waveform w, int note, float volume) {
        return SynthVoice{.waveform = w,
                          .startHz = Note(note),
                          .endHz = Note(note),
                          .delay = 0.27f,
                          .attack = 0.01f,
                          .decay = 0.15f,
                          .sustain = 0.5f,
                          .hold = 0.25f,
                          .release = 0.3f,
                          .volume = volume};
    };
    return {{
        climb(kC5, 0),
        climb(kE5, 0.09f),
        climb(kG5, 0.18f),
        chord(Waveform::SoftSquare, kC6, 0.12f),
        chord(Waveform::Triangle, kG5, 0.12f),
        chord(Waveform::Triangle, kE5, 0.12f),
        {.startHz = Note(kC7),
         .endHz = Note(kC7),
         .delay = 0.3f,
         .attack = 0.004f,
         .decay = 0.25f,
         .volume = 0.05f},
    }};
}

SoundTable MakeSoundTable() {
    SoundTable t;
    // The key is a pointer to member, so the order of entries does not matter to the lookup, and a
    // slot renamed in AudioCtrl fails to compile here.
    t.singles = {
        {&AudioCtrl::button, Button()},
        {&AudioCtrl::rewardCoin, RewardCoin()},
        {&AudioCtrl::blockAppear, BlockAppear()},
        {&AudioCtrl::blockRotate, BlockRotate()},
        {&AudioCtrl::blockDragAndBack, BlockDragAndBack()},
        {&AudioCtrl::blockPlace, BlockPlace()},
        {&AudioCtrl::explode, Explode()},
        {&AudioCtrl::cellRemove, CellRemove()},
        {&AudioCtrl::gameover, Gameover()},
        {&AudioCtrl::countScore, CountScore()},
        {&AudioCtrl::bestScore, BestScore()},
    };
    // A pentatonic climb, so any two merges in a row sound well together.
    for (int note : {kG4, kA4, kC5, kD5, kE5, kG5})
        t.blockMerges.push_back(Merge(note));
    // Has to come last, at index 6 for the number 8: the loop filled 0 to 5, from G4 for a merge
    // into 2 up to G5 for a merge into 7.
    t.blockMerges.push_back(MergeTop());
    return t;
}

}  // namespace

// The reference points into singles and holds only while that vector is left unchanged.
const engine::SynthPatch& SoundTable::PatchOf(Field slot) const {
    auto it = std::find_if(singles.begin(), singles.end(),
                           [slot](const auto& entry) { return entry.first == slot; });
    ENGINE_ASSERT(it != singles.end(), "a sound slot of AudioCtrl has no patch in the sound table");
    return it->second;
}

const SoundTable& GameSounds() {
    // Built once and const from then on, so pointers into it stay good while the game runs.
    static const SoundTable table = MakeSoundTable();
    return table;
}

// The patches are pointed to, not copied, so the table must outlive the returned list; do not pass
// a temporary.
std::vector<NamedSound> AllSounds(const SoundTable& table) {
    std::vector<NamedSound> all;
    // Going by AudioCtrl's slots rather than by singles makes a forgotten patch trip the assertion
    // in PatchOf.
    for (const AudioCtrl::NamedSlot& slot : AudioCtrl::SingleSlots())
        all.push_back({slot.clip, &table.PatchOf(slot.field)});
    for (std::size_t i = 0; i < table.blockMerges.size(); ++i)
        all.push_back({AudioCtrl::BlockMergeClip(static_cast<int>(i)), &table.blockMerges[i]});
    return all;
}

}  // namespace hexfuse
