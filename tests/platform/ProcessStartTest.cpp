#include "platform/qt/ProcessStart.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QSemaphore>
#include <QThreadPool>
#include <csignal>
#include <string>

#include "platform/qt/FontWarmUp.h"
#include "support/AsUser.h"
#include "support/Deadline.h"

namespace {

// A child forked from this process takes Qt's pool of threads as it is: the threads an earlier
// test made it start, which the child has not and would hand work to. Here the pool has one, as
// after a test that drew, and it gives it up before the fork, so that the child starts with a pool
// of none, as a program does.
void PoolAsAtAStart() {
  QSemaphore ran;
  QThreadPool::globalInstance()->start([&ran] { ran.release(); });
  ran.acquire();
  QThreadPool::globalInstance()->waitForDone();
}

// What the start takes of the system's limits: all the descriptors the hard limit allows, and a
// write past the limit of a file's size that fails instead of ending the program.
TEST(ProcessStart, TakesTheLimitsOfOpenFilesAndOfAFilesSize) {
  PoolAsAtAStart();
  EXPECT_EQ(testsupport::InChildProcess([]() -> std::string {
              struct rlimit files {};
              getrlimit(RLIMIT_NOFILE, &files);
              if (files.rlim_max < 64) return "a hard limit of " + std::to_string(files.rlim_max);
              files.rlim_cur = 20;
              if (setrlimit(RLIMIT_NOFILE, &files) != 0) return "no soft limit set";
              if (!platform::PrepareProcess("test")) return "not prepared";
              struct rlimit now {};
              getrlimit(RLIMIT_NOFILE, &now);
              if (now.rlim_cur != files.rlim_max) return "a soft limit of " + std::to_string(now.rlim_cur);
              struct sigaction size {};
              sigaction(SIGXFSZ, nullptr, &size);
              return size.sa_handler == SIG_IGN ? "" : "SIGXFSZ not ignored";
            }),
            "");
}

// Once the start is past, no thread can be made (a user's processes at their limit, as where
// memory ran out): the drawing of an image large enough to be split among threads ends all the
// same, as does a start's font warm-up. The child ends by the alarm where the drawing waits.
TEST(ProcessStart, DrawingGoesOnWhereNoThreadCanBeMade) {
  PoolAsAtAStart();
  EXPECT_EQ(testsupport::AsUnprivileged([]() -> std::string {
              if (!platform::PrepareProcess("test")) return "not prepared";
              const struct rlimit none = {0, 0};
              if (setrlimit(RLIMIT_NPROC, &none) != 0) return "no limit of processes set";
              const testsupport::Deadline deadline(20);
              try {
                platform::FontWarmUp fonts;
              } catch (const std::exception& e) {
                return std::string("the font warm-up threw: ") + e.what();
              }
              QImage image(2000, 2000, QImage::Format_ARGB32_Premultiplied);
              QPainter painter(&image);
              QLinearGradient gradient(0, 0, 2000, 2000);
              gradient.setColorAt(0, Qt::red);
              gradient.setColorAt(1, Qt::blue);
              painter.fillRect(image.rect(), gradient);
              painter.end();
              const QImage converted = image.convertToFormat(QImage::Format_RGB888);
              const QImage scaled = image.scaled(1000, 1000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
              if (converted.pixelColor(0, 0).red() < 250 || converted.pixelColor(1999, 1999).blue() < 250)
                return "not drawn";
              return scaled.width() == 1000 ? "" : "not scaled";
            }),
            "");
}

}  // namespace
