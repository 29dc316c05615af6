/*
 * Makes a short film with the ffmpeg command, which has to be installed, and plays it through a
 * VideoPlayer. One test checks that picture and sound change at the same moment, the other that a
 * cut-off file is refused.
 */
#include "engine/video/video_player.h"

#include "engine/io/files.h"
#include "engine/render/graphics.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/tone.h"

namespace hm {
namespace {

class VideoPlayerTest : public EngineTest {
 protected:
  // Black and silent for three seconds, then red with a tone for one.
  void SetUp() override {
    WriteFile(m_folder / "sound.wav", ToneFile(1, {0, 0, 0, 0.5f}));
    const std::string command = fmt::format(
        "ffmpeg -v error -f lavfi -i \"color=black:50x30:d=4,drawbox=c=red:t=fill:enable='gte(t,3)'\" -i {} "
        "{}",
        m_folder / "sound.wav", m_file);
    ASSERT_EQ(std::system(command.c_str()), 0);
  }

  Pixel Shown() {
    engine().graphics().BuildList();
    // The last four bytes are one pixel, which is enough because the whole picture has a single
    // colour at a time.
    const std::span<const uint8_t> pixel = m_player.GetTexture()->Bytes().last(4);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
  }

  std::string m_file = m_folder / "film.mp4";
  VideoPlayer& m_player = scene().Create("Screen").AddComponent<VideoPlayer>();
};

TEST_F(VideoPlayerTest, PictureAndSoundChangeTogether) {
  ASSERT_TRUE(m_player.Prepare(m_file)) << m_player.Error();
  m_player.SetVolume(0.6f);
  m_player.Play();
  WaitSeconds(2.5);
  engine().mixer().StartRecording();
  // The change at three seconds has to fall between the 14th and the 17th frame after 2.5 seconds,
  // for the picture and the sound alike.
  Frames(14);
  EXPECT_THAT(Shown(), LooksLike({0, 0, 0}));
  EXPECT_LT(Peak(engine().mixer().TakeRecording()), 0.01f);
  Frames(3);
  EXPECT_THAT(Shown(), LooksLike({255, 0, 0}, 6));
  // The tone's 0.5 times the volume of 0.6.
  EXPECT_NEAR(Peak(engine().mixer().TakeRecording()), 0.3f, 0.04f);
  // Just short of the film's four seconds; the next wait goes past them.
  WaitSeconds(0.8);
  EXPECT_TRUE(m_player.IsPlaying());
  WaitSeconds(0.3);
  EXPECT_FALSE(m_player.IsPlaying());
}

TEST_F(VideoPlayerTest, ADamagedFileIsRefusedByName) {
  WriteFile(m_file, ReadFile(m_file)->substr(0, 2000));
  EXPECT_FALSE(m_player.Prepare(m_file));
  EXPECT_THAT(m_player.Error(), testing::HasSubstr("film.mp4"));
  // Playing after a failed Prepare must do nothing.
  m_player.Play();
  EXPECT_FALSE(m_player.IsPlaying());
}

}  // namespace
}  // namespace hm
