// What scanload is doing, so that its one failure handler can say which file failed.
#pragma once

namespace zentar::scanload {

enum class Stage {
  kOpeningImage,
  kOpeningSvf,
  kOpeningConfig,
  kReadingImage,
  kReadingConfig,
  kWritingSvf,
};

}  // namespace zentar::scanload
