// A connection of the test's own to one of the servers that tests/pg/with_servers started, found
// through TRELLIUM_PG_SERVERS: the coordinator or one of its two shards, to the database postgres
// unless another is named.
#pragma once

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace trellium::testing {

using Value = std::optional<std::string>;  // a value as text; nullopt for NULL
using ResultRows = std::vector<std::vector<Value>>;

// A failed statement: its SQLSTATE and its message, and its detail if any.
struct PgError {
    std::string state;
    std::string message;
    std::string detail;
};

enum class Server { kCoordinator, kShard1, kShard2 };

class PgSession {
  public:
    explicit PgSession(Server server = Server::kCoordinator,
                       const std::string& database = "postgres") {
        const char* folder = std::getenv("TRELLIUM_PG_SERVERS");
        if (folder == nullptr) {
            ADD_FAILURE() << "TRELLIUM_PG_SERVERS is not set: run through tests/pg/with_servers";
            return;
        }
        const int port = 5601 + static_cast<int>(server);
        const std::string info =
            "host=" + std::string(folder) + " port=" + std::to_string(port) + " dbname=" + database;
        connection_ = PQconnectdb(info.c_str());
        if (PQstatus(connection_) != CONNECTION_OK) {
            ADD_FAILURE() << "cannot connect: " << PQerrorMessage(connection_);
        }
    }
    ~PgSession() { PQfinish(connection_); }
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // Runs statements that must succeed.
    void run(const std::string& sql) const {
        std::optional<PgError> error;
        query(sql, error);
        EXPECT_FALSE(error) << sql << ": " << error->message;
    }

    // The rows of a query that must succeed.
    ResultRows rows(const std::string& sql) const {
        std::optional<PgError> error;
        ResultRows result = query(sql, error);
        EXPECT_FALSE(error) << sql << ": " << error->message;
        return result;
    }

    // The single value of a query of one row and one column.
    Value value(const std::string& sql) const {
        const ResultRows result = rows(sql);
        if (result.size() != 1 || result[0].size() != 1) {
            ADD_FAILURE() << sql << " gave " << result.size() << " rows";
            return std::nullopt;
        }
        return result[0][0];
    }

    // The error of a query that must fail.
    PgError error(const std::string& sql) const {
        std::optional<PgError> error;
        query(sql, error);
        EXPECT_TRUE(error) << sql << " did not fail";
        return error.value_or(PgError{});
    }

  private:
    ResultRows query(const std::string& sql, std::optional<PgError>& error) const {
        ResultRows result;
        PGresult* answer = PQexec(connection_, sql.c_str());
        const ExecStatusType status = PQresultStatus(answer);
        if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
            const auto field = [&](int code) {
                const char* text = PQresultErrorField(answer, code);
                return std::string(text != nullptr ? text : "");
            };
            error = PgError{
                field(PG_DIAG_SQLSTATE),
                answer != nullptr ? field(PG_DIAG_MESSAGE_PRIMARY) : PQerrorMessage(connection_),
                field(PG_DIAG_MESSAGE_DETAIL)};
        }
        for (int row = 0; status == PGRES_TUPLES_OK && row < PQntuples(answer); ++row) {
            std::vector<Value> values;
            for (int column = 0; column < PQnfields(answer); ++column) {
                values.push_back(PQgetisnull(answer, row, column) != 0
                                     ? std::nullopt
                                     : Value(PQgetvalue(answer, row, column)));
            }
            result.push_back(std::move(values));
        }
        PQclear(answer);
        return result;
    }

    PGconn* connection_ = nullptr;
};

// Text as an SQL string literal.
inline std::string quoted(const std::string& text) {
    std::string literal = "'";
    for (const char c : text) {
        literal += c;
        if (c == '\'') {
            literal += c;
        }
    }
    return literal + "'";
}

// Makes trellium.days_off hold exactly these rows, ISO dates and descriptions, and trellium.weekend
// exactly these days (none: Saturday and Sunday).
inline void setDaysOff(const PgSession& sql,
                       const std::vector<std::pair<std::string, std::string>>& rows,
                       const std::vector<std::string>& weekend = {}) {
    std::string insert = "TRUNCATE trellium.days_off, trellium.weekend;";
    if (!rows.empty()) {
        insert += "INSERT INTO trellium.days_off VALUES ";
        for (const auto& [day, description] : rows) {
            insert += "(" + quoted(day) + ", " + quoted(description) + "),";
        }
        insert.back() = ';';
    }
    for (const std::string& day : weekend) {
        insert += "INSERT INTO trellium.weekend VALUES (" + quoted(day) + ");";
    }
    sql.run(insert);
}

}  // namespace trellium::testing
