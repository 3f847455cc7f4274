// The broker's sign-in operations against a real HTTP server on 127.0.0.1:
// what each sends (seven of them without credentials), and which record or
// error each status gives.
#include "client/authentication/authentication_client.h"

#include <gtest/gtest.h>

#include <functional>

#include "client/testing.h"

namespace qi::client::authentication {
namespace {

namespace runtime = platform::runtime;
using testing::CheckOperations;
using testing::TakesWriter;
using testing::kEmptyError;
using testing::OperationCase;
using testing::Undeclared;

using AuthenticationTest = testing::TagTest<Client, New>;

// Only the three operations on a signed-in caller take the authorisation
// writer; the other seven cannot be handed credentials at all.
static_assert(TakesWriter<&Client::ServiceBrokerAuthInfoToken>);
static_assert(TakesWriter<&Client::ServiceBrokerAuthInfoUser>);
static_assert(TakesWriter<&Client::ServiceBrokerAuthLogout>);
// These seven negative asserts are exactly the NOAUTH entries of QI_AUTHENTICATION_OPERATIONS, so
// moving an operation between AUTH and NOAUTH there flips its assert here.
static_assert(!TakesWriter<&Client::ServiceBrokerAuthCallback>);
static_assert(!TakesWriter<&Client::ServiceBrokerAuthDeviceCodePost>);
static_assert(!TakesWriter<&Client::ServiceBrokerAuthDeviceTokenPost>);
static_assert(!TakesWriter<&Client::ServiceBrokerAuthLogin>);
static_assert(!TakesWriter<&Client::ServiceBrokerAuthRegistration>);
static_assert(!TakesWriter<&Client::ServiceBrokerAuthRegistrationCallback>);
static_assert(!TakesWriter<&Client::ServiceBrokerAuthTokenPost>);

TEST_F(AuthenticationTest, EveryOperationSendsItsRequestAndReadsItsStatuses) {
  // Parameter records come from the New...Params factories and are filled through chained With
  // setters; a record with no With calls keeps the operation's defaults.
  auto callback = NewServiceBrokerAuthCallbackParams();
  auto device_code = NewServiceBrokerAuthDeviceCodePostParams();
  ServiceBrokerAuthDeviceTokenPostBody code;
  code.DeviceCode = "dc-1";
  auto device_token = NewServiceBrokerAuthDeviceTokenPostParams().WithBody(code);
  // A null parameter pointer is an accepted argument: the request is then built as from a fresh
  // record, as the no-params rows below check.
  const ServiceBrokerAuthDeviceTokenPostParams* no_device_token = nullptr;
  auto info_token = NewServiceBrokerAuthInfoTokenParams();
  auto info_user = NewServiceBrokerAuthInfoUserParams();
  const ServiceBrokerAuthLoginParams* no_login = nullptr;
  // The redirect URL carries its own query, so its colon, slashes, question mark and equals sign
  // must come out percent-encoded in the target below.
  auto login = NewServiceBrokerAuthLoginParams().WithAccessType("offline").WithRedirectURL("https://r/?a=1").WithUserID("u1");
  // Strings set explicitly to empty are left out of the query, even access_type, whose fresh value
  // is online. Setting an empty string is therefore how the login target loses that default.
  auto login_cleared = NewServiceBrokerAuthLoginParams().WithAccessType("").WithRedirectURL("").WithUserID("");
  auto logout = NewServiceBrokerAuthLogoutParams();
  auto registration = NewServiceBrokerAuthRegistrationParams()
                          .WithEntitlementID("e1")
                          .WithOzr("z")
                          .WithPlan("std")
                          .WithRedirectURL("https://r")
                          .WithRegions({"r1", "r2"})
                          .WithTenantID("t1");
  // No setters at all: the required entitlement, ozr, plan and tenant texts stay empty, and the
  // target carries no query.
  auto registration_empty = NewServiceBrokerAuthRegistrationParams();
  auto registration_one = NewServiceBrokerAuthRegistrationParams().WithRegions({"r1"});
  auto registration_callback = NewServiceBrokerAuthRegistrationCallbackParams();
  models::TokenRequest refresh;
  refresh.RefreshToken = "rt";
  refresh.Source = "cli";
  auto token = NewServiceBrokerAuthTokenPostParams().WithBody(refresh);
  // Without WithBody the token request sends an empty body. The device-token exchange holds its
  // body by value, so it is written as {} even when unset.
  auto token_bare = NewServiceBrokerAuthTokenPostParams();

  // The generic lambda lets one short helper take each method pointer together with its own params
  // pointer type, keeping each case row to one expression.
  auto C = [this](auto method, const auto* params) { return Call(method, params); };
  // Query parameters appear in declaration order, which here is also name order. The two regions
  // are joined by a comma sent as %2C, and the redirect's colon and slashes are escaped as well.
  const std::string reg_target = "/auth/v1/registration?entitlement_id=e1&ozr=z&plan=std&redirect_url=https%3A%2F%2Fr&"
                                 "regions=r1%2Cr2&tenant_id=t1";
  // Request bodies written as JSON end with a newline; the body record's own MarshalBinary,
  // checked in the next test, adds none.
  const std::string device_json = "{\"deviceCode\":\"dc-1\"}\n";
  const std::string token_json = "{\"refreshToken\":\"rt\",\"source\":\"cli\"}\n";

  // Each row gives a name and the call, then the method, target and body the server must receive.
  // Next comes the status the server answers with, and then either the name of the expected result
  // type or the exact error text. Error texts read [METHOD path][status], then the operation's
  // lower-camel error name, then kEmptyError. A status the operation does not declare, such as 404
  // on token info, gives Undeclared(status) instead.
  std::vector<OperationCase> cases = {
      {"callback", C(&Client::ServiceBrokerAuthCallback, &callback), "GET", "/auth/v1/callback", "", 200,
       "ServiceBrokerAuthCallbackOK", ""},
      {"callback 401", C(&Client::ServiceBrokerAuthCallback, &callback), "GET", "/auth/v1/callback", "", 401, "",
       "[GET /auth/v1/callback][401] serviceBrokerAuthCallbackUnauthorized" + kEmptyError},
      {"callback 500", C(&Client::ServiceBrokerAuthCallback, &callback), "GET", "/auth/v1/callback", "", 500, "",
       "[GET /auth/v1/callback][500] serviceBrokerAuthCallbackInternalServerError" + kEmptyError},
      {"device code", C(&Client::ServiceBrokerAuthDeviceCodePost, &device_code), "POST", "/auth/v1/device/code", "",
       200, "ServiceBrokerAuthDeviceCodePostOK", ""},
      {"device code 403", C(&Client::ServiceBrokerAuthDeviceCodePost, &device_code), "POST", "/auth/v1/device/code", "",
       403, "", "[POST /auth/v1/device/code][403] serviceBrokerAuthDeviceCodePostForbidden" + kEmptyError},
      {"device code 500", C(&Client::ServiceBrokerAuthDeviceCodePost, &device_code), "POST", "/auth/v1/device/code", "",
       500, "", "[POST /auth/v1/device/code][500] serviceBrokerAuthDeviceCodePostInternalServerError" + kEmptyError},
      {"device token", C(&Client::ServiceBrokerAuthDeviceTokenPost, &device_token), "POST", "/auth/v1/device/token",
       device_json, 200, "ServiceBrokerAuthDeviceTokenPostOK", ""},
      // The body is held by value: without parameters it is the empty object.
      {"device token no params", C(&Client::ServiceBrokerAuthDeviceTokenPost, no_device_token), "POST",
       "/auth/v1/device/token", "{}\n", 200, "ServiceBrokerAuthDeviceTokenPostOK", ""},
      {"device token 400", C(&Client::ServiceBrokerAuthDeviceTokenPost, &device_token), "POST", "/auth/v1/device/token",
       device_json, 400, "", "[POST /auth/v1/device/token][400] serviceBrokerAuthDeviceTokenPostBadRequest" + kEmptyError},
      {"device token 403", C(&Client::ServiceBrokerAuthDeviceTokenPost, &device_token), "POST", "/auth/v1/device/token",
       device_json, 403, "", "[POST /auth/v1/device/token][403] serviceBrokerAuthDeviceTokenPostForbidden" + kEmptyError},
      {"device token 429", C(&Client::ServiceBrokerAuthDeviceTokenPost, &device_token), "POST", "/auth/v1/device/token",
       device_json, 429, "",
       "[POST /auth/v1/device/token][429] serviceBrokerAuthDeviceTokenPostTooManyRequests" + kEmptyError},
      {"device token 500", C(&Client::ServiceBrokerAuthDeviceTokenPost, &device_token), "POST", "/auth/v1/device/token",
       device_json, 500, "",
       "[POST /auth/v1/device/token][500] serviceBrokerAuthDeviceTokenPostInternalServerError" + kEmptyError},
      {"token info", C(&Client::ServiceBrokerAuthInfoToken, &info_token), "GET", "/auth/v1/info/token", "", 200,
       "ServiceBrokerAuthInfoTokenOK", ""},
      {"token info 500", C(&Client::ServiceBrokerAuthInfoToken, &info_token), "GET", "/auth/v1/info/token", "", 500, "",
       "[GET /auth/v1/info/token][500] serviceBrokerAuthInfoTokenInternalServerError" + kEmptyError},
      {"token info 404", C(&Client::ServiceBrokerAuthInfoToken, &info_token), "GET", "/auth/v1/info/token", "", 404, "",
       Undeclared(404)},
      {"user info", C(&Client::ServiceBrokerAuthInfoUser, &info_user), "GET", "/auth/v1/info/user", "", 200,
       "ServiceBrokerAuthInfoUserOK", ""},
      {"user info 500", C(&Client::ServiceBrokerAuthInfoUser, &info_user), "GET", "/auth/v1/info/user", "", 500, "",
       "[GET /auth/v1/info/user][500] serviceBrokerAuthInfoUserInternalServerError" + kEmptyError},
      // The access type is "online" in a fresh record, also the one made for a missing record.
      {"login no params", C(&Client::ServiceBrokerAuthLogin, no_login), "GET", "/auth/v1/login?access_type=online", "",
       200, "ServiceBrokerAuthLoginOK", ""},
      {"login", C(&Client::ServiceBrokerAuthLogin, &login), "GET",
       "/auth/v1/login?access_type=offline&redirect_url=https%3A%2F%2Fr%2F%3Fa%3D1&user_id=u1", "", 200,
       "ServiceBrokerAuthLoginOK", ""},
      {"login cleared", C(&Client::ServiceBrokerAuthLogin, &login_cleared), "GET", "/auth/v1/login", "", 200,
       "ServiceBrokerAuthLoginOK", ""},
      {"login 401", C(&Client::ServiceBrokerAuthLogin, &login_cleared), "GET", "/auth/v1/login", "", 401, "",
       "[GET /auth/v1/login][401] serviceBrokerAuthLoginUnauthorized" + kEmptyError},
      {"login 500", C(&Client::ServiceBrokerAuthLogin, &login_cleared), "GET", "/auth/v1/login", "", 500, "",
       "[GET /auth/v1/login][500] serviceBrokerAuthLoginInternalServerError" + kEmptyError},
      {"logout", C(&Client::ServiceBrokerAuthLogout, &logout), "GET", "/auth/v1/logout", "", 200,
       "ServiceBrokerAuthLogoutOK", ""},
      {"logout 500", C(&Client::ServiceBrokerAuthLogout, &logout), "GET", "/auth/v1/logout", "", 500, "",
       "[GET /auth/v1/logout][500] serviceBrokerAuthLogoutInternalServerError" + kEmptyError},
      {"registration", C(&Client::ServiceBrokerAuthRegistration, &registration), "GET", reg_target, "", 200,
       "ServiceBrokerAuthRegistrationOK", ""},
      // Nothing is checked before sending: empty required texts are left out.
      {"registration empty", C(&Client::ServiceBrokerAuthRegistration, &registration_empty), "GET",
       "/auth/v1/registration", "", 200, "ServiceBrokerAuthRegistrationOK", ""},
      {"registration one region", C(&Client::ServiceBrokerAuthRegistration, &registration_one), "GET",
       "/auth/v1/registration?regions=r1", "", 200, "ServiceBrokerAuthRegistrationOK", ""},
      {"registration 401", C(&Client::ServiceBrokerAuthRegistration, &registration), "GET", reg_target, "", 401, "",
       "[GET /auth/v1/registration][401] serviceBrokerAuthRegistrationUnauthorized" + kEmptyError},
      {"registration 500", C(&Client::ServiceBrokerAuthRegistration, &registration), "GET", reg_target, "", 500, "",
       "[GET /auth/v1/registration][500] serviceBrokerAuthRegistrationInternalServerError" + kEmptyError},
      {"registration callback", C(&Client::ServiceBrokerAuthRegistrationCallback, &registration_callback), "GET",
       "/auth/v1/callback-registration", "", 200, "ServiceBrokerAuthRegistrationCallbackOK", ""},
      {"registration callback 401", C(&Client::ServiceBrokerAuthRegistrationCallback, &registration_callback), "GET",
       "/auth/v1/callback-registration", "", 401, "",
       "[GET /auth/v1/callback-registration][401] serviceBrokerAuthRegistrationCallbackUnauthorized" + kEmptyError},
      {"registration callback 500", C(&Client::ServiceBrokerAuthRegistrationCallback, &registration_callback), "GET",
       "/auth/v1/callback-registration", "", 500, "",
       "[GET /auth/v1/callback-registration][500] serviceBrokerAuthRegistrationCallbackInternalServerError" +
           kEmptyError},
      {"token", C(&Client::ServiceBrokerAuthTokenPost, &token), "POST", "/auth/v1/token", token_json, 200,
       "ServiceBrokerAuthTokenPostOK", ""},
      {"token without body", C(&Client::ServiceBrokerAuthTokenPost, &token_bare), "POST", "/auth/v1/token", "", 200,
       "ServiceBrokerAuthTokenPostOK", ""},
      {"token 400", C(&Client::ServiceBrokerAuthTokenPost, &token), "POST", "/auth/v1/token", token_json, 400, "",
       "[POST /auth/v1/token][400] serviceBrokerAuthTokenPostBadRequest" + kEmptyError},
      {"token 403", C(&Client::ServiceBrokerAuthTokenPost, &token), "POST", "/auth/v1/token", token_json, 403, "",
       "[POST /auth/v1/token][403] serviceBrokerAuthTokenPostForbidden" + kEmptyError},
      {"token 429", C(&Client::ServiceBrokerAuthTokenPost, &token), "POST", "/auth/v1/token", token_json, 429, "",
       "[POST /auth/v1/token][429] serviceBrokerAuthTokenPostTooManyRequests" + kEmptyError},
      {"token 500", C(&Client::ServiceBrokerAuthTokenPost, &token), "POST", "/auth/v1/token", token_json, 500, "",
       "[POST /auth/v1/token][500] serviceBrokerAuthTokenPostInternalServerError" + kEmptyError},
  };
  CheckOperations(server, cases);
}

// Beyond status codes, this test reads decoded payload fields and feeds one answer into the next
// request. It also calls the body record's marshalling directly.
TEST_F(AuthenticationTest, PayloadsAndTheDeviceTokenBody) {
  // An answer set by Reply serves every later call until the next Reply, which is why one empty
  // answer below serves both the token-info and logout calls.
  server.Reply(200, R"({"deviceCode":"dc","expiresIn":600,"interval":5,"userCode":"AB-CD",)"
                    R"("verificationURL":"https://v/device"})");
  auto [code, err] = client->ServiceBrokerAuthDeviceCodePost(nullptr);
  // The streamed err->Text() is evaluated only when the assertion fails, that is only when err is
  // not null.
  ASSERT_EQ(err, nullptr) << err->Text();
  EXPECT_EQ(code->Payload->DeviceCode, "dc");
  EXPECT_EQ(code->Payload->UserCode, "AB-CD");
  EXPECT_EQ(code->Payload->Interval, 5);
  // The device-code POST declares no body, so the server receives nothing.
  EXPECT_EQ(server.Last().body, "");

  // The device code goes back in the body of the exchange.
  ServiceBrokerAuthDeviceTokenPostBody body;
  // The payload's DeviceCode must be dereferenced; it is set here because the reply above carried
  // deviceCode.
  body.DeviceCode = *code->Payload->DeviceCode;
  auto exchange = NewServiceBrokerAuthDeviceTokenPostParams().WithBody(body);
  server.Reply(200, R"({"accessToken":"a","expires":"2030-01-02T03:04:05Z","refreshToken":"r","type":"Bearer"})");
  auto [pair, err2] = client->ServiceBrokerAuthDeviceTokenPost(&exchange);
  ASSERT_EQ(err2, nullptr) << err2->Text();
  // The code taken from the first answer is what goes out, with the trailing newline of a request
  // body.
  EXPECT_EQ(server.Last().body, "{\"deviceCode\":\"dc\"}\n");
  EXPECT_EQ(pair->Payload->RefreshToken, "r");

  // Empty answers: a payload record with nothing set, no free-form value.
  server.Reply(200, "");
  // These two calls pass the fixture's auth writer because they are AUTH operations; the
  // device-code and exchange calls take none.
  auto [info, err3] = client->ServiceBrokerAuthInfoToken(nullptr, auth);
  ASSERT_EQ(err3, nullptr);
  ASSERT_NE(info->Payload, nullptr);
  EXPECT_FALSE(info->Payload->Token.has_value());
  EXPECT_FALSE(info->Payload->Valid.has_value());
  // Logout reads its 200 answer in place as models::Object, so the same empty text leaves a null
  // value instead of a record.
  auto [bye, err4] = client->ServiceBrokerAuthLogout(nullptr, auth);
  ASSERT_EQ(err4, nullptr);
  EXPECT_TRUE(bye->Payload.is_null());

  // A 429 whose body has the error-payload shape is decoded into the error, and the result comes
  // back null.
  server.Reply(429, R"({"code":429,"error":"slow_down"})");
  auto [none, err5] = client->ServiceBrokerAuthDeviceTokenPost(&exchange);
  EXPECT_EQ(none, nullptr);
  // The error is the operation's own TooManyRequests type, recovered from the base error pointer
  // through dynamic_pointer_cast.
  ASSERT_NE(std::dynamic_pointer_cast<const ServiceBrokerAuthDeviceTokenPostTooManyRequests>(err5), nullptr);
  // Text() adds the decoded payload after two spaces, as &{...} listing Code, Description, Error
  // and Message, with unset members shown with nothing after the colon.
  EXPECT_EQ(err5->Text(), "[POST /auth/v1/device/token][429] serviceBrokerAuthDeviceTokenPostTooManyRequests  "
                          "&{Code:429 Description: Error:slow_down Message:}");

  // The body record's own operations.
  EXPECT_EQ(body.Validate(), nullptr);
  // A default body marshals to {} with no trailing newline, unlike the body sent in a request.
  EXPECT_EQ(ServiceBrokerAuthDeviceTokenPostBody().MarshalBinary(), "{}");
  // The free MarshalBinary on a null record gives the empty text.
  EXPECT_EQ(models::MarshalBinary<ServiceBrokerAuthDeviceTokenPostBody>(nullptr), "");
  // Truncated JSON makes UnmarshalBinary return false and leaves the earlier DeviceCode, "dc", as
  // it was, which the next line checks.
  EXPECT_FALSE(body.UnmarshalBinary(R"({"deviceCode":)"));
  EXPECT_EQ(body.DeviceCode, "dc");
  // A trailing NUL byte after the JSON is accepted.
  EXPECT_TRUE(body.UnmarshalBinary(std::string(R"({"deviceCode":"x<y"})") + '\0'));
  EXPECT_EQ(body.MarshalBinary(), R"({"deviceCode":"x\u003cy"})");
}

}  // namespace
}  // namespace qi::client::authentication
