// The task operations against a real HTTP server on 127.0.0.1: what each
// sends, and which record or error each status gives.
#include "client/q_cloud_tasks/q_cloud_tasks_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/testing.h"

namespace qi::client::q_cloud_tasks {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using TasksTest = testing::TagTest<Client, New>;

// Delete declares 200, 400, 410 and 500, while get declares 404 instead of 410. Each table
// therefore expects the other of those two statuses to be undeclared.
TEST_F(TasksTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  auto del = NewQcloudTasksDeleteParams().WithTaskID("t1");
  auto get = NewQcloudTasksGetParams().WithTaskID("t1");
  // Dots are unreserved characters, yet the expected path escapes both as %2E%2E.
  auto get_odd = NewQcloudTasksGetParams().WithTaskID("..");
  // With null params the task id is empty, so the path ends in a bare '/'.
  const QcloudTasksDeleteParams* no_params = nullptr;
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  const std::string one = "/qcloud/v1/tasks/t1";
  // Error texts name the template segment {task_id}, never the id that was sent.
  const std::string fmt = " /qcloud/v1/tasks/{task_id}][";

  std::vector<OperationCase> cases = {
      {"delete", C(&Client::QcloudTasksDelete, &del), "DELETE", one, "", 200, "QcloudTasksDeleteOK", ""},
      {"delete no params", C(&Client::QcloudTasksDelete, no_params), "DELETE", "/qcloud/v1/tasks/", "", 200,
       "QcloudTasksDeleteOK", ""},
      {"delete 400", C(&Client::QcloudTasksDelete, &del), "DELETE", one, "", 400, "",
       "[DELETE" + fmt + "400] qcloudTasksDeleteBadRequest" + kEmptyError},
      {"delete 410", C(&Client::QcloudTasksDelete, &del), "DELETE", one, "", 410, "",
       "[DELETE" + fmt + "410] qcloudTasksDeleteGone" + kEmptyError},
      {"delete 500", C(&Client::QcloudTasksDelete, &del), "DELETE", one, "", 500, "",
       "[DELETE" + fmt + "500] qcloudTasksDeleteInternalServerError" + kEmptyError},
      {"delete 404", C(&Client::QcloudTasksDelete, &del), "DELETE", one, "", 404, "", Undeclared(404)},
      {"get", C(&Client::QcloudTasksGet, &get), "GET", one, "", 200, "QcloudTasksGetOK", ""},
      // An id never climbs out of the tasks collection.
      {"get dot-dot", C(&Client::QcloudTasksGet, &get_odd), "GET", "/qcloud/v1/tasks/%2E%2E", "", 200,
       "QcloudTasksGetOK", ""},
      {"get 400", C(&Client::QcloudTasksGet, &get), "GET", one, "", 400, "",
       "[GET" + fmt + "400] qcloudTasksGetBadRequest" + kEmptyError},
      {"get 404", C(&Client::QcloudTasksGet, &get), "GET", one, "", 404, "",
       "[GET" + fmt + "404] qcloudTasksGetNotFound" + kEmptyError},
      {"get 500", C(&Client::QcloudTasksGet, &get), "GET", one, "", 500, "",
       "[GET" + fmt + "500] qcloudTasksGetInternalServerError" + kEmptyError},
      {"get 410", C(&Client::QcloudTasksGet, &get), "GET", one, "", 410, "", Undeclared(410)},
  };
  CheckOperations(server, cases);
}

// Reads back a task into typed fields, then delete's free-form JSON value, then delete's declared
// 410 error record.
TEST_F(TasksTest, PayloadsAreTheTaskOrAFreeFormValue) {
  server.Reply(200, R"({"taskID":"t1","status":"completed","creationDate":"2020-01-02T03:04:05Z",)"
                    R"("operation":"capture","statusDetail":""})");
  auto [task, err] = client->QcloudTasksGet(nullptr, auth);
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(task->GetPayload()->TaskID, "t1");
  // statusDetail is present but empty, so it decodes to ""; componentID is absent from the body,
  // so its optional stays unset.
  EXPECT_EQ(task->GetPayload()->StatusDetail, "");
  EXPECT_FALSE(task->GetPayload()->ComponentID.has_value());
  // The timestamp string fills CreationDate; only its presence is checked here.
  ASSERT_TRUE(task->GetPayload()->CreationDate.has_value());

  server.Reply(200, "");
  auto [deleted, err2] = client->QcloudTasksDelete(nullptr, auth);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  // An empty 200 body decodes to a JSON null.
  EXPECT_TRUE(deleted->GetPayload().is_null());
  server.Reply(200, R"(["t1",2.50e3])");
  auto [deleted2, err3] = client->QcloudTasksDelete(nullptr, auth);
  ASSERT_EQ(err3, nullptr) << err3->Text();
  // CompactJSON returns 2.50e3 exactly as it was sent, not rewritten as 2500.
  EXPECT_EQ(runtime::CompactJSON(deleted2->GetPayload()), R"(["t1",2.50e3])");

  server.Reply(410, R"({"code":410,"description":"task t1 is gone"})");
  auto [none, err4] = client->QcloudTasksDelete(nullptr, auth);
  ASSERT_NE(std::dynamic_pointer_cast<const QcloudTasksDeleteGone>(err4), nullptr);
  // Fields missing from the error body print empty, as in 'Error: Message:'.
  EXPECT_EQ(err4->Text(),
            "[DELETE /qcloud/v1/tasks/{task_id}][410] qcloudTasksDeleteGone  &{Code:410 Description:task t1 is gone "
            "Error: Message:}");
}

}  // namespace
}  // namespace qi::client::q_cloud_tasks
