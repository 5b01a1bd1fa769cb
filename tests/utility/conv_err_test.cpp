#include <gtest/gtest.h>

#include "KroUty12.h"

// The host reads script statuses as they are: success, failure, refused.
TEST(ConvErr, GivesEveryStatusUnchanged) {
    for (int status : {0, 1, 2}) EXPECT_EQ(ku_ConvErr(status), status);
}
