#include "dotcount.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace document {

namespace {

enum class Kind { End, Id, Open, Close, OpenList, CloseList, Semicolon, Comma, Equals, Colon, EdgeOp, Other };

struct Token {
    Kind kind = Kind::End;
    std::string text;  // an ID's name, without its quotes
    bool quoted = false;
};

bool idStart(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80;
}

bool idByte(unsigned char c)
{
    return idStart(c) || (c >= '0' && c <= '9');
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// DOT's tokens as libcgraph's lexer cuts them, with comments and separators skipped.
class Lexer {
public:
    // To its first NUL, as far as libcgraph is given it.
    explicit Lexer(const QByteArray& dot)
        : text_(dot.constData()), size_(std::find(dot.cbegin(), dot.cend(), '\0') - dot.cbegin())
    {
    }

    const Token& peek()
    {
        if (!peeked_) {
            next_ = read();
            peeked_ = true;
        }
        return next_;
    }

    Token take()
    {
        peek();
        peeked_ = false;
        return std::move(next_);
    }

private:
    void skipSpaceAndComments()
    {
        while (i_ < size_) {
            const char c = text_[i_];
            const bool lineStart = i_ == 0 || text_[i_ - 1] == '\n';
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
                ++i_;
            } else if (c == '/' && i_ + 1 < size_ && text_[i_ + 1] == '*') {
                const char* end = std::search(text_ + i_ + 2, text_ + size_, "*/", "*/" + 2);
                i_ = std::min<qsizetype>(end - text_ + 2, size_);
            } else if ((c == '/' && i_ + 1 < size_ && text_[i_ + 1] == '/') || (c == '#' && lineStart)) {
                while (i_ < size_ && text_[i_] != '\n')
                    ++i_;
            } else {
                return;
            }
        }
    }

    // One quoted string, unescaped as libcgraph's lexer does: \" is a quote, \\ stays two
    // backslashes, a backslash before a line break joins the lines, any other stays.
    void quoted(std::string& into)
    {
        for (++i_; i_ < size_ && text_[i_] != '"'; ++i_) {
            if (text_[i_] == '\\' && i_ + 1 < size_) {
                const char next = text_[i_ + 1];
                if (next == '\n' || next == '"' || next == '\\') {
                    ++i_;
                    if (next != '\n')
                        into += next == '"' ? "\"" : "\\\\";
                    continue;
                }
            }
            into += text_[i_];
        }
        ++i_;
    }

    Token read()
    {
        skipSpaceAndComments();
        Token token;
        if (i_ >= size_)
            return token;
        const char c = text_[i_];
        const auto single = [this, &token](Kind kind) {
            ++i_;
            token.kind = kind;
            return token;
        };
        switch (c) {
        case '{': return single(Kind::Open);
        case '}': return single(Kind::Close);
        case '[': return single(Kind::OpenList);
        case ']': return single(Kind::CloseList);
        case ';': return single(Kind::Semicolon);
        case ',': return single(Kind::Comma);
        case '=': return single(Kind::Equals);
        case ':': return single(Kind::Colon);
        default: break;
        }
        token.kind = Kind::Id;
        if (c == '"') {
            // Strings joined by + are one.
            token.quoted = true;
            quoted(token.text);
            for (;;) {
                const qsizetype after = i_;
                skipSpaceAndComments();
                if (i_ < size_ && text_[i_] == '+') {
                    ++i_;
                    skipSpaceAndComments();
                    if (i_ < size_ && text_[i_] == '"') {
                        quoted(token.text);
                        continue;
                    }
                }
                i_ = after;
                return token;
            }
        }
        if (c == '<') {
            token.quoted = true;
            int depth = 0;
            const qsizetype start = i_;
            for (; i_ < size_; ++i_) {
                depth += text_[i_] == '<';
                depth -= text_[i_] == '>';
                if (depth == 0)
                    break;
            }
            token.text.assign(text_ + start + 1, static_cast<size_t>(std::max<qsizetype>(i_ - start - 1, 0)));
            ++i_;
            return token;
        }
        if (c == '-' && i_ + 1 < size_ && (text_[i_ + 1] == '-' || text_[i_ + 1] == '>')) {
            i_ += 2;
            token.kind = Kind::EdgeOp;
            return token;
        }
        const qsizetype start = i_;
        if (c == '-' || c == '.' || digit(c)) {
            // A numeral: -?(.[0-9]+ | [0-9]+(.[0-9]*)?)
            if (text_[i_] == '-')
                ++i_;
            while (i_ < size_ && digit(text_[i_]))
                ++i_;
            if (i_ < size_ && text_[i_] == '.')
                for (++i_; i_ < size_ && digit(text_[i_]);)
                    ++i_;
        } else if (idStart(static_cast<unsigned char>(c))) {
            while (i_ < size_ && idByte(static_cast<unsigned char>(text_[i_])))
                ++i_;
        } else {
            return single(Kind::Other);
        }
        if (i_ == start)
            return single(Kind::Other);
        token.text.assign(text_ + start, static_cast<size_t>(i_ - start));
        return token;
    }

    const char* text_;
    qsizetype size_;
    qsizetype i_ = 0;
    Token next_;
    bool peeked_ = false;
};

bool keyword(const Token& token, std::string_view word)
{
    if (token.kind != Kind::Id || token.quoted || token.text.size() != word.size())
        return false;
    return std::equal(word.begin(), word.end(), token.text.begin(),
                      [](char w, char t) { return w == (t >= 'A' && t <= 'Z' ? t - 'A' + 'a' : t); });
}

uint64_t saturatingAdd(uint64_t a, uint64_t b)
{
    return a > UINT64_MAX - b ? UINT64_MAX : a + b;
}

uint64_t saturatingProduct(uint64_t a, uint64_t b)
{
    return a != 0 && b > UINT64_MAX / a ? UINT64_MAX : a * b;
}

// Counts members of the subgraphs open at the moment. A node in a subgraph is in every
// subgraph around it, so the open subgraphs holding a node are always the outermost ones: a
// mention adds it only to the inner ones it has not joined yet.
class Counter {
public:
    explicit Counter(const QByteArray& dot) : lexer_(dot) {}

    // Every graph in the text: libcgraph builds a second one before the reader can see it.
    DotCount count()
    {
        DotCount count;
        for (bool first = true;; first = false) {
            const std::optional<Header> graph = header();
            if (!graph)
                break;
            if (!first && graph->shaped && !count.secondGraph) {
                count.secondGraph = true;
                count.secondGraphName = graph->name;
            }
            ids_.clear();
            deepest_.clear();
            members_.assign(1, 0);
            named_.clear();
            push(0);
            const bool whole = statements();
            // A text cut short ends its open statements: edges libcgraph may have made before it stopped.
            while (!open_.empty())
                close();
            count.nodes = saturatingAdd(count.nodes, members_[0]);
            if (!whole || lexer_.peek().kind == Kind::End)
                break;
        }
        count.links = links_;
        count.memberships = memberships_;
        count.subgraphLinks = subgraphLinks_;
        return count;
    }

private:
    // What follows in a statement: a statement's first operand, an operand after an edge
    // operator, a node after a comma in a list, or an edge operator, comma or new statement
    // after an operand.
    enum class Expect { Statement, Operand, ListNode, AfterOperand };

    // One side of an edge operator: a list of nodes, or a subgraph counted by its members when
    // the statement ends.
    struct Operand {
        uint64_t nodes = 0;
        size_t subgraph = None;
    };

    struct Scope {
        uint64_t instance = 0;
        size_t key = 0;  // the subgraph its members count for, the same for each opening of a name
        std::vector<Operand> statement;
        Expect expect = Expect::Statement;
    };

    struct Header {
        bool shaped = false;  // [strict] graph|digraph [ID] {, as libcgraph reads a graph
        QByteArray name;      // empty without one
    };

    // The tokens up to the graph's brace; nothing where the text ends first.
    std::optional<Header> header()
    {
        std::vector<Token> tokens;
        for (Token t = lexer_.take(); t.kind != Kind::Open; t = lexer_.take()) {
            if (t.kind == Kind::End)
                return std::nullopt;
            tokens.push_back(std::move(t));
        }
        // Any other shape is no graph to libcgraph, which refuses the text there: counted all the same.
        Header graph;
        const size_t at = !tokens.empty() && keyword(tokens[0], "strict") ? 1 : 0;
        graph.shaped = at < tokens.size() && (keyword(tokens[at], "graph") || keyword(tokens[at], "digraph")) &&
                       (tokens.size() == at + 1 || (tokens.size() == at + 2 && tokens[at + 1].kind == Kind::Id));
        if (graph.shaped && tokens.size() == at + 2)
            graph.name = QByteArray::fromStdString(tokens[at + 1].text);
        return graph;
    }

    // Statements until the brace that closes the graph, or the end of the text; false where
    // the count stopped short, at a depth or a number of memberships libcgraph is not given.
    bool statements()
    {
        while (!open_.empty()) {
            if (open_.size() > MaximumDotDepth || memberships_ > MaximumSubgraphMemberships)
                return false;
            Token t = lexer_.take();
            Scope& scope = open_.back();
            switch (t.kind) {
            case Kind::End:
                return true;
            case Kind::Close:
                close();
                break;
            case Kind::Open:
                subgraph(std::string(), false);
                break;
            case Kind::Semicolon:
                endStatement();
                break;
            case Kind::Comma:
                if (scope.expect == Expect::AfterOperand)
                    scope.expect = Expect::ListNode;
                break;
            case Kind::EdgeOp:
                if (scope.expect == Expect::AfterOperand)
                    scope.expect = Expect::Operand;
                break;
            case Kind::OpenList:
                skipList();
                break;
            case Kind::Id:
                identifier(std::move(t));
                break;
            default:
                break;
            }
        }
        return true;
    }

    void identifier(Token t)
    {
        if (keyword(t, "subgraph")) {
            std::string name;
            bool named = false;
            if (lexer_.peek().kind == Kind::Id) {
                name = lexer_.take().text;
                named = true;
            }
            // Without its body it is no subgraph to libcgraph, which refuses the file.
            if (lexer_.peek().kind == Kind::Open) {
                lexer_.take();
                subgraph(std::move(name), named);
            }
            return;
        }
        if ((keyword(t, "graph") || keyword(t, "node") || keyword(t, "edge")) && lexer_.peek().kind == Kind::OpenList) {
            endStatement();
            return;
        }
        if (lexer_.peek().kind == Kind::Equals) {
            // An attribute of the graph: ID = ID.
            endStatement();
            lexer_.take();
            if (lexer_.peek().kind == Kind::Id)
                lexer_.take();
            return;
        }
        // A node, perhaps with a port and a compass point.
        while (lexer_.peek().kind == Kind::Colon) {
            lexer_.take();
            if (lexer_.peek().kind == Kind::Id)
                lexer_.take();
        }
        // libcgraph makes the node at once, its edges when the statement ends.
        mention(std::move(t.text));
        Scope& scope = open_.back();
        if (scope.expect == Expect::ListNode && scope.statement.back().subgraph == None) {
            ++scope.statement.back().nodes;
            scope.expect = Expect::AfterOperand;
        } else {
            operand({1, None});
        }
    }

    void skipList()
    {
        for (Kind k = lexer_.take().kind; k != Kind::CloseList && k != Kind::End; k = lexer_.take().kind) {
        }
    }

    // An operand where the statement goes on (after an edge operator or a comma), else the
    // first of a new statement.
    void operand(Operand next)
    {
        Scope& scope = open_.back();
        if (scope.expect == Expect::Statement || scope.expect == Expect::AfterOperand)
            endStatement();
        scope.statement.push_back(next);
        scope.expect = Expect::AfterOperand;
    }

    // The statement's edges, each operand's nodes to the next one's, as libcgraph makes them
    // when the statement ends: a subgraph by its members then.
    void endStatement()
    {
        Scope& scope = open_.back();
        const auto size = [this](const Operand& o) { return o.subgraph == None ? o.nodes : members_[o.subgraph]; };
        uint64_t links = 0;
        for (size_t i = 1; i < scope.statement.size(); ++i)
            links = saturatingAdd(links, saturatingProduct(size(scope.statement[i - 1]), size(scope.statement[i])));
        links_ = saturatingAdd(links_, links);
        // libcgraph records an edge made in a subgraph in every one around it as well.
        subgraphLinks_ = saturatingAdd(subgraphLinks_, saturatingProduct(links, open_.size() - 1));
        scope.statement.clear();
        scope.expect = Expect::Statement;
    }

    // A subgraph named again within the same graph is the one made before, and grows.
    void subgraph(std::string name, bool named)
    {
        size_t key = members_.size();
        if (named)
            key = named_.try_emplace(std::to_string(open_.back().key) + ':' + name, key).first->second;
        if (key == members_.size())
            members_.push_back(0);
        operand({0, key});
        push(key);
    }

    void push(size_t key)
    {
        Scope scope;
        scope.instance = parent_.size();
        scope.key = key;
        parent_.push_back(open_.empty() ? None : open_.back().instance);
        depth_.push_back(open_.size());
        open_.push_back(std::move(scope));
    }

    void close()
    {
        endStatement();
        open_.pop_back();
    }

    void mention(std::string name)
    {
        const auto [entry, added] = ids_.try_emplace(std::move(name), deepest_.size());
        if (added)
            deepest_.push_back(None);
        uint64_t& joined = deepest_[entry->second];
        // The innermost subgraph the node joined, or the innermost of those around it that
        // is still open: the node is in that one and all around it. Each subgraph passed on
        // the way out is one the node was recorded in, and is never passed by it again. A
        // subgraph opened again counts the node again: an upper bound.
        uint64_t within = joined;
        while (within != None && !stillOpen(within))
            within = parent_[within];
        const size_t from = within == None ? 0 : depth_[within] + 1;
        for (size_t depth = from; depth < open_.size(); ++depth)
            ++members_[open_[depth].key];
        memberships_ += open_.size() - from;
        joined = open_.back().instance;
    }

    bool stillOpen(uint64_t instance) const
    {
        const size_t depth = depth_[instance];
        return depth < open_.size() && open_[depth].instance == instance;
    }

    static constexpr uint64_t None = UINT64_MAX;

    Lexer lexer_;
    std::vector<Scope> open_;
    uint64_t memberships_ = 0;
    uint64_t links_ = 0;
    uint64_t subgraphLinks_ = 0;
    std::unordered_map<std::string, size_t> ids_;
    std::vector<uint64_t> deepest_;  // per node, the innermost subgraph it was last recorded in
    std::vector<uint64_t> parent_;   // per subgraph, the one around it
    std::vector<size_t> depth_;      // per subgraph, how deep it lies
    std::vector<uint64_t> members_;  // per subgraph, its members as counted; the graph's first
    std::unordered_map<std::string, size_t> named_;  // a named subgraph's, by the one around it
};

}  // namespace

DotCount countDot(const QByteArray& dot)
{
    return Counter(dot).count();
}

}  // namespace document
