/*
 * Checks the engine's HTTP client against servers on the loopback: a plain one that each test
 * gets, hosts that misbehave on purpose, and a TLS host with a certificate made on the spot. The
 * servers run on their own threads in real time, while deadlines and pauses follow the engine's
 * stepped clock. A test either lets a frame wait for the replies, or clears waitsForReplies and
 * calls Step(0) to let bytes in without moving that clock. Servers must be stopped before their
 * threads are joined, and their content providers must be released before that.
 */
#include "engine/platform/Http.h"

#include <httplib.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "engine/scene/RetryPause.h"
#include "support/BrokenHost.h"
#include "support/EngineTest.h"

namespace velmora {
namespace {

class HttpTest : public EngineTest {
 protected:
  HttpTest() {
    // Handlers are tried in the order of registration, so this one has to come before the pattern
    // that matches every path.
    server.Get("/missing", [](const auto&, auto& reply) { reply.status = 404; });
    // The reply is the request's own target, query included, so a test can read from the body what
    // reached the server.
    server.Get(".*",
               [](const auto& request, auto& reply) { reply.set_content(request.target, "text/plain"); });
    // Each reply holds all bodies received so far, so it tells the order of arrival: "a;b;" means
    // that b came second.
    server.Post("/append", [this](const auto& request, auto& reply) {
      // The pause comes before the lock, so a request sent at the same time would overtake a slow
      // one.
      if (request.body == "slow") std::this_thread::sleep_for(std::chrono::milliseconds(30));
      const std::lock_guard lock(mutex);
      received += request.body + ";";
      reply.set_content(received, "text/plain");
    });
    // Each connection carries a single request, so none is kept open between requests.
    server.set_keep_alive_max_count(1);
    // The port is bound before the thread starts, so the address is known and connections can
    // already queue.
    host = Format("http://127.0.0.1:{0}", server.bind_to_any_port("127.0.0.1"));
    // The constructor then waits until the server runs, because stop() has no effect on one that
    // does not run yet, and the join would never return.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
  }
  ~HttpTest() override {
    // Stopping makes listen_after_bind return. The join must follow here, before the members that
    // the handlers use are destroyed.
    server.stop();
    thread.join();
  }

  Http& http = Service<Http>();
  httplib::Server server;
  std::thread thread;
  std::string host;
  std::mutex mutex;
  // Written by the server's threads under the mutex.
  std::string received;
};

// The url is taken by value because the routine goes on after the caller's argument is gone. The
// body is written once the request has ended, so it must live as long as the routine can still
// resume.
Routine Fetch(std::string url, std::string* body) {
  const HttpRequest request = Service<Http>().Get(url);
  co_await request;
  *body = request.Body();
}

TEST_F(HttpTest, ARoutineGetsItsReplyInTheNextFrameWithThePathUntouched) {
  std::string body;
  // The doubled slash, the slash before the query and the query itself must all reach the server
  // unchanged.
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
  // From here on a resumed Fetch would write to freed memory, so destroying the node must have
  // ended its routine.
  body.reset();
  driver.Step();
  EXPECT_FALSE(fetch.IsRunning());
  // The reply is held for one second, so it arrives during this wait with nobody left to take it.
  driver.Wait(2);
}

TEST_F(HttpTest, OnASteppedClockTheServerSeesRequestsInOrder) {
  // Its handle is dropped at once, and the request must be carried out all the same. The server
  // delays it by 30 milliseconds, so "slow;fast;" shows that the second was not sent alongside it.
  http.Post(host + "/append", "slow");
  const HttpRequest second = http.Post(host + "/append", "fast");
  driver.Step();
  EXPECT_EQ(second.Body(), "slow;fast;");
}

TEST_F(HttpTest, AHeldReplyIsOvertaken) {
  // The hold applies to the next matching request alone and delays its reply, not its sending: the
  // server has "first" before "second".
  http.HoldNextReply("append", 3);
  const HttpRequest held = http.Post(host + "/append", "first");
  const HttpRequest next = http.Post(host + "/append", "second");
  driver.Wait(2.9f);
  EXPECT_EQ(next.Body(), "first;second;");
  EXPECT_FALSE(held.IsDone());
  // Together the waits make 3.1 seconds, just past the hold. The body is what the server answered
  // at the time, without "second".
  driver.Wait(0.2f);
  EXPECT_EQ(held.Body(), "first;");
}

TEST_F(HttpTest, AReplyHeldPastItsDeadlineIsLost) {
  // The hold ends a second after the deadline, so the request can end at the deadline only by
  // failing. The waits check it 0.1 seconds before and after.
  http.HoldNextReply("append", static_cast<float>(Http::DeadlineSeconds(ReplySize::Small)) + 1);
  const HttpRequest held = http.Post(host + "/append", "first");
  driver.Wait(static_cast<float>(Http::DeadlineSeconds(ReplySize::Small)) - 0.1f);
  EXPECT_FALSE(held.IsDone());
  driver.Wait(0.2f);
  EXPECT_TRUE(held.IsNetworkError());
  EXPECT_EQ(held.Status(), 0);
  EXPECT_EQ(held.Body(), "");
}

TEST_F(HttpTest, RepliesArriveWithoutAFrameWaitingForThem) {
  // Without this the step would wait for the server, and the request could not be seen unfinished.
  http.waitsForReplies = false;
  const HttpRequest request = http.Post(host + "/append", "slow");
  EXPECT_FALSE(request.IsDone());
  while (!request.IsDone()) {
    // A frame takes its time, as in a window: the stepped clock must not outrun the server towards the
    // deadline.
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    driver.Step();
  }
  EXPECT_EQ(request.Body(), "slow;");
  http.Post(host + "/append", "slow");  // Still in flight when the engine ends.
}

TEST_F(HttpTest, AReplyHeldBackFailsAtTheDeadlineOfItsSizeOrOnceItHasStoodStillForHalfAMinute) {
  http.waitsForReplies = false;  // A frame would wait for the end, which never comes.
  constexpr double STILL_SECONDS = 30;
  for (const BrokenHost::Fault fault : {BrokenHost::Fault::Drip, BrokenHost::Fault::Silent}) {
    SCOPED_TRACE(static_cast<int>(fault));
    // This host hides the fixture's address of the same name.
    BrokenHost host(fault);
    std::vector<std::pair<double, HttpRequest>> requests;
    // A bundle's deadline is ten minutes on, but a host that lets out a byte now and then, or nothing, has
    // stopped long before.
    for (const ReplySize size : {ReplySize::Small, ReplySize::Medium, ReplySize::Large}) {
      // Each request is kept with the second at which it must fail, the earlier of its deadline
      // and the half-minute. The medium one is a POST, so both methods are covered.
      requests.emplace_back(
          std::min(Http::DeadlineSeconds(size), STILL_SECONDS),
          size == ReplySize::Medium ? http.Post(host.Url(), "x", size) : http.Get(host.Url(), size));
    }

    double waited = 0;
    for (const double end : {Http::DeadlineSeconds(ReplySize::Small), STILL_SECONDS}) {
      // Checks fall one second before and one second after each end. If the small deadline were
      // 10, the waits would be 9 and 2, then 30 - 11 - 1 = 18 and 2, which reaches 31.
      driver.Wait(static_cast<float>(end - waited - 1));
      // The comparison is strict, so requests that are due at this very end must still be running.
      for (const auto& [endsAt, request] : requests) EXPECT_EQ(request.IsDone(), endsAt < end) << end - 1;
      driver.Wait(2);
      waited = end + 1;
      for (const auto& [endsAt, request] : requests) {
        EXPECT_EQ(request.IsDone(), endsAt <= end) << endsAt << " at " << end + 1;
        if (endsAt > end) continue;
        EXPECT_TRUE(request.IsNetworkError()) << endsAt;
        EXPECT_EQ(request.Body(), "");
      }
    }
  }
}

TEST_F(HttpTest, ABundleOnASlowButSteadyConnectionOutlastsTheDeadlineOfItsSize) {
  http.waitsForReplies = false;
  // 100 KiB a second, for longer than a large reply may take while nothing arrives.
  constexpr std::size_t CHUNK = std::size_t{1000} << 10;
  constexpr float CHUNK_SECONDS = 10;
  // With a deadline of 600 seconds this gives 70 chunks, which take 700 seconds.
  const int chunks = static_cast<int>(Http::DeadlineSeconds(ReplySize::Large) / CHUNK_SECONDS) + 10;
  // The test raises this count to let chunks out. It is atomic because the provider reads it on a
  // server thread.
  std::atomic<int> released = 0;
  std::atomic<bool> isStopping = false;
  httplib::Server slow;
  slow.Get("/slow.bundle", [&](const auto&, auto& reply) {
    reply.set_content_provider(
        CHUNK * chunks, "application/octet-stream",
        [&, chunk = std::string(CHUNK, 'b')](std::size_t offset, std::size_t, httplib::DataSink& sink) {
          // A chunk goes out once more chunks are released than were sent: offset 0 needs one,
          // offset CHUNK needs two. Checking isStopping keeps the thread from waiting forever if
          // the test ends early.
          while (!isStopping && static_cast<std::size_t>(released) * CHUNK <= offset)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return !isStopping && sink.write(chunk.data(), chunk.size());
        });
  });
  const int port = slow.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { slow.listen_after_bind(); });
  while (!slow.is_running()) std::this_thread::yield();

  // Its size is known, as the manifest gives it.
  const HttpRequest request = http.Get(Format("http://127.0.0.1:{0}/slow.bundle", port), ReplySize::Large,
                                       {.ceilingBytes = CHUNK * chunks});
  for (int sent = 1; sent <= chunks && !request.IsDone(); ++sent) {
    // The inner loop goes on until half of this chunk has been counted: with 70 chunks, the third
    // needs a progress of 2.5 / 70. Only then may ten seconds pass.
    released = sent;
    // The bytes reach the engine while its clock stands still, and then the time that they took passes.
    while (request.Progress() < (static_cast<float>(sent) - 0.5f) / chunks && !request.IsDone()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      engine->Step(0);
    }
    driver.Wait(CHUNK_SECONDS);
  }
  // This has to come before stop(), or a provider that waits for another chunk would hold up the
  // join.
  isStopping = true;
  slow.stop();
  serving.join();
  // A fatal assertion leaves the function, so it stands after the join: destroying a thread that
  // is still joinable ends the program.
  ASSERT_TRUE(request.IsDone());
  EXPECT_EQ(request.Error(), "");
  EXPECT_EQ(request.Body().size(), CHUNK * chunks);
}

TEST_F(HttpTest, ABundleOfAKnownLengthHasTheTimeThatItsLengthTakesAtTheSlowestPaceAndHalfAMinute) {
  http.waitsForReplies = false;  // A frame would wait for the end of a trickle.
  // Twenty seconds at the slowest pace that the deadline allows for.
  constexpr std::size_t LENGTH = 320 * 1024;
  constexpr double SLOWEST_BYTES_A_SECOND = 16 * 1024;
  constexpr double MARGIN_SECONDS = 30;
  // 320 KiB at 16 KiB a second take 20 seconds, and the margin makes it 50.
  constexpr double GIVEN_SECONDS = LENGTH / SLOWEST_BYTES_A_SECOND + MARGIN_SECONDS;
  std::atomic<std::size_t> released = 0;
  std::atomic<bool> isStopping = false;
  httplib::Server trickling;
  trickling.Get("/trickle.bundle", [&](const auto&, auto& reply) {
    reply.set_content_provider(LENGTH, "application/octet-stream",
                               [&](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 // The provider waits until something past the offset is released
                                 // and then sends just that. With 1400 released and 700 sent, 700
                                 // bytes go out.
                                 while (!isStopping && released <= offset)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                 const std::string bytes(std::min(length, released - offset), 'b');
                                 return !isStopping && sink.write(bytes.data(), bytes.size());
                               });
  });
  const int port = trickling.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { trickling.listen_after_bind(); });
  while (!trickling.is_running()) std::this_thread::yield();

  const struct {
    const char* pace;
    std::size_t bytesASecond;
    bool isWhole;
  } cases[] = {
      // 16 KiB in less than the half-minute after which a reply has stood still: only the length stops it,
      // not ten minutes on.
      {"just above standing still", 700, false},
      {"the slowest that is honest", static_cast<std::size_t>(SLOWEST_BYTES_A_SECOND), true},
  };
  for (const auto& [pace, bytesASecond, isWhole] : cases) {
    SCOPED_TRACE(pace);
    // Each case has its own reply, which must start with nothing released.
    released = 0;
    const HttpRequest request = http.Get(Format("http://127.0.0.1:{0}/trickle.bundle", port),
                                         ReplySize::Large, {.ceilingBytes = LENGTH});
    int seconds = 0;
    // Twice the given time bounds the loop, so a request that never ends fails the test instead of
    // hanging it.
    while (seconds < 2 * GIVEN_SECONDS && !request.IsDone()) {
      // The cap keeps the provider from sending more than the length it announced.
      released = std::min(LENGTH, released + bytesASecond);
      // The bytes reach the engine while its clock stands still, and then their second passes.
      for (int pump = 0; pump < 20; ++pump) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Step(0);
      }
      driver.Wait(1);
      ++seconds;
    }
    ASSERT_TRUE(request.IsDone());
    if (isWhole) {
      EXPECT_EQ(request.Error(), "");
      EXPECT_EQ(request.Body().size(), LENGTH);
    } else {
      EXPECT_TRUE(request.IsNetworkError());
      // The clock moves in whole seconds, so the end is met within two of the 50.
      EXPECT_NEAR(seconds, GIVEN_SECONDS, 2);
    }
  }
  isStopping = true;
  trickling.stop();
  serving.join();
}

TEST_F(HttpTest, ASmallerReplyThatStreamsOnWithoutEndIsGivenUpAtTwiceItsDeadline) {
  http.waitsForReplies = false;  // A frame would wait for the stream's end.
  // Above the slowest pace, so that each second buys more than a second, yet below the ceilings.
  constexpr std::size_t CHUNK = 20 * 1024;
  // At 20 KiB a second against a slowest pace of 16, each second buys 1.25 seconds. Time bought
  // this way would never run out, so the end has to come from the limit of twice the deadline.
  std::atomic<int> released = 0;
  std::atomic<bool> isStopping = false;
  httplib::Server streaming;
  streaming.Get("/stream", [&](const auto&, auto& reply) {
    // The count of sent chunks belongs to the provider of one reply, so it starts at 0 for each
    // request. The lambda is mutable so that it can raise it.
    reply.set_chunked_content_provider("application/json", [&, sent = 0, chunk = std::string(CHUNK, ' ')](
                                                               std::size_t, httplib::DataSink& sink) mutable {
      while (!isStopping && released <= sent) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++sent;
      return !isStopping && sink.write(chunk.data(), chunk.size());
    });
  });
  const int port = streaming.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { streaming.listen_after_bind(); });
  while (!streaming.is_running()) std::this_thread::yield();

  for (const ReplySize size : {ReplySize::Small, ReplySize::Medium}) {
    SCOPED_TRACE(Http::DeadlineSeconds(size));
    const HttpRequest request = http.Get(Format("http://127.0.0.1:{0}/stream", port), size);
    const int deadline = static_cast<int>(Http::DeadlineSeconds(size));
    // The extra second lets the limit itself pass before the loop gives up.
    for (int second = 1; second <= 2 * deadline + 1 && !request.IsDone(); ++second) {
      ++released;
      // The chunk reaches the engine while its clock stands still, and then its second passes.
      for (int pump = 0; pump < 20; ++pump) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        engine->Step(0);
      }
      driver.Wait(1);
      // One second past the plain deadline the request must still run, which shows that arriving
      // bytes extend it.
      if (second == deadline + 1) EXPECT_FALSE(request.IsDone()) << "The bytes buy time";
    }
    EXPECT_TRUE(request.IsNetworkError());
    EXPECT_FALSE(request.IsTooLarge()) << "Long before its ceiling";
  }
  isStopping = true;
  streaming.stop();
  serving.join();
}

TEST_F(HttpTest, AReplyPastItsCeilingFailsAtOnceAndNothingOfItIsKept) {
  http.waitsForReplies = false;  // A frame would wait for the stream's end.
  BrokenHost giant(BrokenHost::Fault::Giant);
  BrokenHost endless(BrokenHost::Fault::Endless);
  BrokenHost flood(BrokenHost::Fault::HeaderFlood);
  endless.streamBytes = std::size_t{256} << 10;  // Past the ceiling of a small reply in half a second.
  const HttpRequest announced = http.Get(giant.Url(), ReplySize::Large);
  const HttpRequest streamed = http.Get(endless.Url());
  const HttpRequest flooded = http.Get(flood.Url(), ReplySize::Large);
  // A reply of just the length that the caller knows arrives, and one a byte longer does not.
  const HttpRequest known = http.Get(host + "/known", ReplySize::Large, {.ceilingBytes = 6});
  // The fixture's server answers with the path: "/known" is 6 bytes and just fits, "/longer" is 7.
  const HttpRequest longer = http.Get(host + "/longer", ReplySize::Large, {.ceilingBytes = 6});
  // The copies stand for the same requests, so polling them here tells when the originals below
  // are done.
  const std::vector requests{announced, streamed, flooded, known, longer};

  // The clock stands still, so no deadline can end them.
  const auto start = std::chrono::steady_clock::now();
  // Real time bounds the loop at 20 seconds, since the engine's clock does not move.
  while (!std::ranges::all_of(requests, &HttpRequest::IsDone) &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine->Step(0);
  }
  EXPECT_EQ(known.Body(), "/known");
  EXPECT_FALSE(known.IsTooLarge());
  // The flood is checked apart because its headers end it, not the length of its body.
  for (const HttpRequest& request : {announced, streamed, longer}) {
    EXPECT_TRUE(request.IsTooLarge() && request.IsNetworkError()) << request.Url();
    EXPECT_THAT(request.Error(), testing::HasSubstr("longer than"));
    EXPECT_EQ(request.Body(), "");
  }
  EXPECT_EQ(streamed.Error(),
            Format("The reply is longer than its {0} bytes", Http::CeilingBytes(ReplySize::Small)));
  // Headers without end are given up at a few hundred kilobytes.
  EXPECT_TRUE(flooded.IsNetworkError());
  EXPECT_EQ(flooded.Body(), "");
}

TEST_F(HttpTest, ARedirectGivenAPauseWaitsItAsANewAttemptWould) {
  BrokenHost loop(BrokenHost::Fault::RedirectLoop);
  BrokenHost passing(BrokenHost::Fault::InternalError, "/broken", host);
  // Each request has its own pause, so the waits of one do not lengthen those of the other.
  const HttpRequest circling = http.Get(loop.Url() + "/round", ReplySize::Small,
                                        {.redirectPause = std::make_shared<RetryPause>(1, 4)});
  const HttpRequest sentOn = http.Get(passing.Url() + "/fine", ReplySize::Small,
                                      {.redirectPause = std::make_shared<RetryPause>(1, 4)});
  driver.Step();
  // The first answer is in, but its redirect waits for the pause.
  EXPECT_EQ(loop.Requests(), 1);
  EXPECT_FALSE(sentOn.IsDone());

  // Pauses of 1, 2, 4, 4 and 4 seconds, and then no more redirects are followed.
  for (const auto& [seconds, requests] : {std::pair{1.1f, 2}, {2.f, 3}, {4.f, 4}, {4.f, 5}, {4.f, 6}}) {
    // The redirects fall due after 1, 3, 7, 11 and 15 seconds, and the first wait's extra tenth
    // puts each check just behind one: 1.1, 3.1, 7.1, 11.1 and 15.1.
    driver.Wait(seconds);
    EXPECT_EQ(loop.Requests(), requests);
    EXPECT_EQ(sentOn.Body(), "/fine");
  }
  EXPECT_TRUE(circling.IsNetworkError());
  EXPECT_EQ(circling.Body(), "");
  // Ten seconds are more than two of the longest pauses, so a seventh request would show.
  driver.Wait(10);
  EXPECT_EQ(loop.Requests(), 6);
}

TEST_F(HttpTest, NetworkErrorsAreToldFromHttpErrorsAndHoldNoUrl) {
  const HttpRequest missing = http.Get(host + "/missing");
  // Each address carries the word "secret", in the query or in the path, so an error that quoted
  // it would be caught below.
  std::vector unanswered{http.Get("http://127.0.0.1:1/?key=secret"), http.Get("file:///etc/passwd?secret")};
  // This affects the request made after it; the earlier one to /missing still gets its 404.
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

/// A secure host on the loopback, whose certificate vouches for itself under one address.
class SecureHost {
 public:
  explicit SecureHost(const std::string& address = "127.0.0.1") {
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>(address.c_str()), -1, -1, 0);
    // Issuer and subject are the same, as the certificate signs itself.
    X509_set_issuer_name(certificate.get(), name);
    X509_set_pubkey(certificate.get(), key.get());
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate.get(), certificate.get(), nullptr, nullptr, 0);
    // A client that connects to an IP address looks for it among the alternative names. CA:TRUE
    // lets the certificate serve as the authority that vouches for it.
    for (const auto& [extension, value] : {std::pair{NID_subject_alt_name, "IP:" + address},
                                           {NID_basic_constraints, std::string("critical,CA:TRUE")}}) {
      X509_EXTENSION* made = X509V3_EXT_conf_nid(nullptr, &context, extension, value.c_str());
      X509_add_ext(certificate.get(), made, -1);
      // X509_add_ext stores a copy, so the extension made here must be freed.
      X509_EXTENSION_free(made);
    }
    // The signature covers the fields set above, so signing has to come last.
    X509_sign(certificate.get(), key.get(), EVP_sha256());

    // The server is optional because it can be built only once the certificate is complete.
    server.emplace(certificate.get(), key.get());
    server->Post("/", [this](const auto& request, auto& reply) {
      received.push_back(request.body);
      reply.set_content("sealed", "text/plain");
    });
    // The target is read at each request, so a test can set it after the host has started.
    server->Get("/away", [this](const auto&, auto& reply) { reply.set_redirect(redirect); });
    server->set_keep_alive_max_count(1);
    port = server->bind_to_any_port("127.0.0.1");
    listening = std::thread([this] { server->listen_after_bind(); });
    while (!server->is_running()) std::this_thread::yield();
  }
  ~SecureHost() {
    server->stop();
    listening.join();
  }

  std::string Pem() const {
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    PEM_write_bio_X509(bio.get(), certificate.get());
    char* data = nullptr;
    // The data belongs to the BIO and has no terminating zero, so the string is built with its
    // size before the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return {data, static_cast<std::size_t>(size)};
  }
  std::string Url() const { return Format("https://127.0.0.1:{0}/", port); }

  std::vector<std::string> received;
  std::string redirect;

 private:
  // Key and certificate are declared before the server, so they are destroyed after it.
  const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
  const std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), &X509_free};
  std::optional<httplib::SSLServer> server;
  int port = 0;
  std::thread listening;
};

TEST_F(HttpTest, AHostWhoseCertificateNobodyVouchesForGetsNoRequest) {
  // Its certificate is not set as the trusted authority. The empty list below shows that the body
  // was not sent ahead of the check.
  SecureHost impostor;
  const HttpRequest request = http.Post(impostor.Url(), "secret");
  driver.Step();
  EXPECT_THAT(request.Error(), testing::HasSubstr("certificate"));
  EXPECT_THAT(impostor.received, testing::IsEmpty());
}

TEST_F(HttpTest, ATrustedHostIsReachedSecurelyButOnlyUnderTheAddressItsCertificateGives) {
  SecureHost host;
  // The local host hides the fixture's address, hence this->host. It is a plain http address,
  // which the redirect must not reach.
  host.redirect = this->host + "/plain";
  http.trustedAuthority = host.Pem();
  const HttpRequest posted = http.Post(host.Url(), "secret");
  // The host has no such path, so a 404 proves that the secure connection itself worked.
  const HttpRequest fetched = http.Get(host.Url() + "missing");
  const HttpRequest downgraded = http.Get(host.Url() + "away");
  driver.Step();
  EXPECT_EQ(posted.Status(), 200) << posted.Error();
  EXPECT_EQ(posted.Body(), "sealed");
  EXPECT_EQ(fetched.Status(), 404) << fetched.Error();
  EXPECT_TRUE(downgraded.IsNetworkError()) << "A secure fetch is never led to a plain host";
  EXPECT_EQ(downgraded.Body(), "");
  EXPECT_THAT(host.received, testing::ElementsAre("secret"));

  SecureHost elsewhere("127.0.0.2");
  http.trustedAuthority = elsewhere.Pem();
  const HttpRequest misnamed = http.Post(elsewhere.Url(), "misnamed");
  driver.Step();
  EXPECT_THAT(misnamed.Error(), testing::HasSubstr("certificate"));
  EXPECT_THAT(elsewhere.received, testing::IsEmpty());
}

}  // namespace
}  // namespace velmora
