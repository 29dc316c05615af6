/*
 * Plays short tones through the sound service and judges the result by what the mixer puts out:
 * recorded loudness, names of playing clips and reported callbacks. SetUp ships the clips and
 * stores known volumes, so expected levels are products of those settings.
 */
#include "media/sound/sound_service.h"

#include "engine/audio/audio_source.h"
#include "engine/io/files.h"
#include "engine/io/preferences.h"
#include "framework/services/local_path.h"
#include "support/framework_test.h"
#include "support/tone.h"

namespace hm {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class SoundServiceTest : public FrameworkTest {
 protected:
  void SetUp() override {
    const std::string tone = ToneFile(1);
    ShipPackage("sounds", {{"Dawn.wav", tone}, {"Dusk.wav", tone}, {"Knock.wav", tone}});
    ShipPackage("chapterisabellavf", {{"CH1S1_A.wav", tone}, {"CH1S1_B.wav", tone}});
    Restart();
    engine().prefs().SetFloat(SoundService::kMusicVolumeKey, 0.5f);
    engine().prefs().SetFloat(SoundService::kEffectVolumeKey, 0.6f);
    // The volumes are read from the preferences here, so they have to be stored first.
    sound().LoadSoundSettings();
  }

  static SoundService& sound() { return Service::Get<SoundService>(); }
  std::vector<std::string> Playing() { return engine().mixer().PlayingClips(); }

  // The volume of what is heard after `frames`.
  float HeardAfter(int frames) {
    // Lets fades advance before the recording starts; the two recorded frames add to the count.
    SettledFrames(frames);
    engine().mixer().StartRecording();
    SettledFrames(2);
    const std::vector<float> heard = engine().mixer().TakeRecording();
    // The tone itself peaks at 0.5, so dividing by that gives the volume applied to it. Two frames
    // must yield at least 1000 samples for last() to be valid.
    return Peak(std::span(heard).last(1000)) / 0.5f;
  }

  KorvAction Note() {
    return {
        nullptr, [this](const KorvArgs& param) {
          // Notes the last argument if it is a string, otherwise the first one as a yes or no. A
          // lone false becomes "no"; a voice's end becomes the name of its line.
          m_notes.push_back(param.GetOr<std::string>(param.size() - 1, param.GetOr(0, false) ? "yes" : "no"));
        }};
  }

  std::vector<std::string> m_notes;
};

TEST_F(SoundServiceTest, TheOldMusicFadesOutBeforeTheNewFadesIn) {
  sound().playBGM("Dawn");
  EXPECT_NEAR(HeardAfter(20), 0.5f, 0.01f);
  const float time = sound().getAudioSource()->Time();
  // Asking for the piece already playing must not restart it, so its time keeps growing.
  sound().playBGM("Dawn");
  SettledFrames(3);
  EXPECT_GT(sound().getAudioSource()->Time(), time);

  sound().playBGM("Dusk", 0.5f);
  // This 0.25 is Dawn halfway down from 0.5. The same figure below is Dusk at its target, the
  // requested 0.5 times the music volume 0.5.
  EXPECT_NEAR(HeardAfter(6), 0.25f, 0.04f);
  EXPECT_THAT(Playing(), ElementsAre("Dawn"));
  EXPECT_NEAR(HeardAfter(25), 0.25f, 0.01f);
  EXPECT_TRUE(sound().isBGMPlaying("Dusk"));
  sound().pauseBGM();
  EXPECT_FALSE(sound().isBGMPlaying("Dusk"));
}

TEST_F(SoundServiceTest, ThePieceAskedForLastPlays) {
  sound().playBGM("Dusk");
  sound().playBGM("Dawn");
  SettledFrames(20);
  // With 0 the change of mind comes in the same frame, with 8 while the switch to Dusk is under
  // way.
  for (const int framesBetween : {0, 8}) {
    sound().playBGM("Dusk");
    SettledFrames(framesBetween);
    sound().playBGM("Dawn");
    EXPECT_NEAR(HeardAfter(40), 0.5f, 0.01f);
    EXPECT_THAT(Playing(), ElementsAre("Dawn"));
  }

  // A missing piece still ends the old music, and the service must stay usable afterwards.
  sound().playBGM("Lost");
  SettledFrames(30);
  EXPECT_THAT(Playing(), IsEmpty());
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("Lost")));
  sound().playBGM("Dawn");
  EXPECT_NEAR(HeardAfter(20), 0.5f, 0.01f);
}

TEST_F(SoundServiceTest, MuteHoldsOverARestartAndAVolumeChange) {
  sound().ToogleSounds();
  Restart();
  sound().LoadSoundSettings();
  sound().OnMusicVolumeChanged(0.5f);
  sound().playBGM("Dawn");
  sound().playLoopingSound("Dusk");
  sound().PlayOneShot("Knock");
  sound().PlayVoice("CH1S1_A", "Isabella");
  EXPECT_LT(HeardAfter(20), 0.001f);

  // Takes away the loop, the one-shot and the voice but leaves the music, which alone accounts for
  // the 0.5 heard after unmuting.
  sound().clear(false);
  sound().ToogleSounds();
  EXPECT_NEAR(HeardAfter(1), 0.5f, 0.01f);
  EXPECT_EQ(engine().prefs().GetInt(SoundService::kMuteKey, -1), 0);
}

TEST_F(SoundServiceTest, AVoicePlaysOnItsChannelAndEachLineReportsItsEnd) {
  engine().prefs().SetFloat("v5VolumeName_Isabella", 0.5f);
  engine().prefs().SetFloat("v5VolumeName_Master", 0.7f);
  sound().PlayVoiceEndEvent = Note();
  sound().PlayVoice("CH1S1_A", "Isabella");
  // Speaker volume times master: 0.5 * 0.7 = 0.35. Ghost has no stored volume and is heard at the
  // master's 0.7.
  EXPECT_NEAR(HeardAfter(1), 0.35f, 0.01f);
  sound().PlayVoice("CH1S1_B", "Ghost");
  EXPECT_NEAR(HeardAfter(1), 0.7f, 0.01f);
  // Starting the second line cut off the first, which reported its end at that moment.
  EXPECT_THAT(m_notes, ElementsAre("CH1S1_A"));
  WaitSeconds(1);
  EXPECT_FALSE(sound().isVoiceStillPlaying());
  EXPECT_THAT(m_notes, ElementsAre("CH1S1_A", "CH1S1_B"));
}

TEST_F(SoundServiceTest, OneShotsOverlapCallBackEvenWhenStoppedAndLeaveNoSource) {
  sound().PlayOneShot("Knock", Note());
  sound().PlayOneShot("Knock");
  EXPECT_THAT(Playing(), ElementsAre("Knock", "Knock"));
  sound().clearUISound();
  EXPECT_THAT(Playing(), ElementsAre("Knock"));
  // A clip that cannot be found returns false and adds no note, so "playsound" appears once below.
  EXPECT_FALSE(sound().PlayOneShot("Lost", Note()));
  EXPECT_THAT(TakeErrors(), testing::SizeIs(1));
  WaitSeconds(1.2);
  EXPECT_THAT(m_notes, ElementsAre("playsound"));
  EXPECT_EQ(sound().getAudioPool().GetComponent<AudioSource>(), nullptr);
}

TEST_F(SoundServiceTest, ASongOnDiskAnswersWhetherItPlays) {
  sound().PlaySong("Waltz", Note());
  WriteFile(LocalPath::MusicRoomPath() + "/OGG/Waltz.ogg", "noise");
  sound().PlaySong("Waltz", Note());
  EXPECT_THAT(TakeErrors(), testing::Not(IsEmpty()));
  // The tone data that the packages ship as .wav is accepted under the .ogg name.
  WriteFile(LocalPath::MusicRoomPath() + "/OGG/Waltz.ogg", ToneFile(1));
  sound().playBGM("Dawn");
  sound().PlaySong("Waltz", Note());
  SettledFrames(40);
  // The answers are for no file, an unreadable file and a playable one.
  EXPECT_THAT(m_notes, ElementsAre("no", "no", "yes"));
  EXPECT_THAT(Playing(), ElementsAre("Waltz"));
}

}  // namespace
}  // namespace hm
