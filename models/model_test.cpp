#include "models/model.h"

#include <gtest/gtest.h>

#include "models/error.h"
#include "models/health.h"

namespace qi::models {
namespace {

TEST(Error, ReadWriteVerbose) {
  Error e;
  std::string err;
  ASSERT_TRUE(ReadJSON(R"({"code":404,"message":"not found"})", e, &err)) << err;
  EXPECT_EQ(e.Code, 404);
  EXPECT_EQ(e.Message, "not found");
  EXPECT_EQ(*ToJSON(e), R"({"code":404,"message":"not found"})");
  EXPECT_EQ(e.Format('v', true), "&{Code:404 Description: Error: Message:not found}");
  Error empty;
  EXPECT_EQ(*ToJSON(empty), "{}");
  EXPECT_FALSE(ReadJSON(R"({"code":"404"})", e, &err));
  EXPECT_FALSE(ReadJSON(R"({"code":404.5})", e, &err));
  std::cout << err << "\n";
  Health h;
  ASSERT_TRUE(ReadJSON("{}", h));
  auto r = h.Validate();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->Text(), "validation failure list:\nstatus in body is required");
  EXPECT_EQ(*ToJSON(h), R"({"status":null})");
}

}  // namespace
}  // namespace qi::models
