#include "engine/platform/Http.h"

#include <httplib.h>

#include "support/EngineTest.h"

namespace velmora {
namespace {

class HttpTest : public EngineTest {
 protected:
  HttpTest() {
    server.Get("/missing", [](const auto&, auto& reply) { reply.status = 404; });
    server.Get(".*",
               [](const auto& request, auto& reply) { reply.set_content(request.target, "text/plain"); });
    server.Post("/append", [this](const auto& request, auto& reply) {
      if (request.body == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const std::lock_guard lock(mutex);
      received += request.body + ";";
      reply.set_content(received, "text/plain");
    });
    server.set_keep_alive_max_count(1);
    host = Format("http://127.0.0.1:{0}", server.bind_to_any_port("127.0.0.1"));
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~HttpTest() override {
    server.stop();
    thread.join();
  }

  Http& http = Service<Http>();
  httplib::Server server;
  std::thread thread;
  std::string host;
  std::mutex mutex;
  std::string received;
};

Routine Fetch(std::string url, std::string* body) {
  const HttpRequest request = Service<Http>().Get(url);
  co_await request;
  *body = request.Body();
}

TEST_F(HttpTest, ARoutineGetsItsReplyInTheNextFrameWithThePathUntouched) {
  std::string body;
  Canvas().Add<Component>().StartRoutine(Fetch(host + "//api/profile/?key=1", &body));
  EXPECT_EQ(body, "");
  driver.Step();
  EXPECT_EQ(body, "//api/profile/?key=1");
}

TEST_F(HttpTest, AReplyMayOutliveWhoeverAskedForIt) {
  auto body = std::make_unique<std::string>();
  Node& asker = Canvas().AddChild("Asker");
  http.HoldNextReply("late", 1);
  const RoutineHandle fetch = asker.Add<Component>().StartRoutine(Fetch(host + "/late", body.get()));
  asker.Destroy();
  body.reset();
  driver.Step();
  EXPECT_FALSE(fetch.IsRunning());
  driver.Wait(2);
}

TEST_F(HttpTest, OnASteppedClockTheServerSeesRequestsInOrder) {
  http.Post(host + "/append", "slow");
  const HttpRequest second = http.Post(host + "/append", "fast");
  driver.Step();
  EXPECT_EQ(second.Body(), "slow;fast;");
}

TEST_F(HttpTest, AHeldReplyIsOvertaken) {
  http.HoldNextReply("append", 3);
  const HttpRequest held = http.Post(host + "/append", "first");
  const HttpRequest next = http.Post(host + "/append", "second");
  driver.Wait(2.9f);
  EXPECT_EQ(next.Body(), "first;second;");
  EXPECT_FALSE(held.IsDone());
  driver.Wait(0.2f);
  EXPECT_EQ(held.Body(), "first;");
}

TEST_F(HttpTest, RepliesArriveWithoutAFrameWaitingForThem) {
  http.waitsForReplies = false;
  const HttpRequest request = http.Post(host + "/append", "slow");
  EXPECT_FALSE(request.IsDone());
  while (!request.IsDone()) driver.Step();
  EXPECT_EQ(request.Body(), "slow;");
  http.Post(host + "/append", "slow");  // Still in flight when the engine ends.
}

TEST_F(HttpTest, NetworkErrorsAreToldFromHttpErrorsAndHoldNoUrl) {
  const HttpRequest missing = http.Get(host + "/missing");
  std::vector unanswered{http.Get("http://127.0.0.1:1/?key=secret"), http.Get("file:///etc/passwd?secret")};
  http.isReachable = false;
  unanswered.push_back(http.Get(host + "/secret"));
  driver.Step();

  EXPECT_EQ(missing.Status(), 404);
  EXPECT_TRUE(missing.IsHttpError() && !missing.IsNetworkError());
  for (const HttpRequest& request : unanswered) {
    EXPECT_TRUE(request.IsNetworkError() && !request.IsHttpError()) << request.Url();
    EXPECT_THAT(request.Error(), testing::Not(testing::HasSubstr("secret")));
  }
}

TEST_F(HttpTest, AHostWhoseCertificateNobodyVouchesForGetsNoRequest) {
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), &X509_free);
  X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
  X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
  X509_NAME* name = X509_get_subject_name(certificate.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                             -1, -1, 0);
  X509_set_issuer_name(certificate.get(), name);
  X509_set_pubkey(certificate.get(), key.get());
  X509_sign(certificate.get(), key.get(), EVP_sha256());

  httplib::SSLServer impostor(certificate.get(), key.get());
  impostor.Post("/", [](const auto&, auto&) { ADD_FAILURE() << "The request was sent"; });
  const int port = impostor.bind_to_any_port("127.0.0.1");
  std::thread listening([&] { impostor.listen_after_bind(); });
  while (!impostor.is_running()) std::this_thread::yield();

  const HttpRequest request = http.Post(Format("https://127.0.0.1:{0}/", port), "secret");
  driver.Step();
  impostor.stop();
  listening.join();
  EXPECT_THAT(request.Error(), testing::HasSubstr("certificate"));
}

}  // namespace
}  // namespace velmora
